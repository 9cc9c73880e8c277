"""The resource manager's keys as a user types them under a private X server with no window manager:
manager_keys_x11.py PEER. The peer (resource_manager_drop_peer) shows the program's main window; a real
click on its button opens the resource manager, and with no click in it the keyboard is in the album tree.
Ctrl+N makes a new album and opens its label; the name typed and Enter give it that name, and the
keyboard is back in the list: a second Ctrl+N makes a second album, and the sheet stays open through each
Return."""

import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
from real_drops_x11 import Peer  # noqa: E402
from xdisplay import XServer, program_environment  # noqa: E402

# Time for the program under the sanitizers to take each key.
KEY_PAUSE = 0.5


def main():
    peer_program = sys.argv[1]
    os.environ["LC_ALL"] = "C.UTF-8"
    with tempfile.TemporaryDirectory() as folder, XServer(1280, 1024) as server:
        environment = program_environment(os.path.join(folder, "home"), server.display)
        process = subprocess.Popen([peer_program], env=environment, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, bufsize=0)
        try:
            peer = Peer(process, "the resource manager")
            button = [word for word in peer.starting("point button").split()[2:]]

            def do(*args):
                assert server.xdotool(*args).returncode == 0, args
                time.sleep(KEY_PAUSE)

            do("mousemove", *button)
            do("click", "1")
            peer.starting("sheet", 60)
            time.sleep(1)
            albums = int(peer.report()["items"])
            do("key", "ctrl+n")
            assert int(peer.report()["items"]) == albums + 1, "Ctrl+N in the opened manager made no album"
            do("type", "Reise")
            do("key", "Return")
            report = peer.report()
            assert int(report["items"]) == albums + 1, report
            do("key", "ctrl+n")
            report = peer.report()
            assert int(report["items"]) == albums + 2, ("Ctrl+N after the label's Return made no album", report)
            do("key", "Return")
            # The sheet is still there: "no sheet" would stand in the answer's place.
            assert int(peer.report()["items"]) == albums + 2
            titles = peer.ask("titles")
            assert "title Reise" in titles, titles
            process.stdin.close()
            assert process.wait(timeout=60) == 0
        finally:
            if process.poll() is None:
                process.kill()
            process.wait()
    print("ok")


if __name__ == "__main__":
    main()

"""The resource manager's keys as a user types them under a private X server: manager_keys_x11.py PEER
[--window-manager]. Without the option no window manager runs; with it openbox frames, places and activates
the windows, and the sheet is framed and active before the first key. The peer (resource_manager_drop_peer)
shows the program's main window; a real click on its button opens the resource manager, and with no click in
it the keyboard is in the album tree. Ctrl+N makes a new album and opens its label; the name typed and Enter
give it that name, and the keyboard is back in the list: a second Ctrl+N makes a second album, and the sheet
stays open through each Return. The keys go to the focused window, wherever it is."""

import contextlib
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
from real_drops_x11 import Peer  # noqa: E402
from xdisplay import WindowManager, XServer, program_environment  # noqa: E402

# Time for the program under the sanitizers to take each key.
KEY_PAUSE = 0.5


def managed_and_active(server, window, seconds=10):
    """Whether the window manager frames the window and has made it the active one, within seconds."""
    environment = dict(os.environ, DISPLAY=server.display)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        frame = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], env=environment,
                               capture_output=True, text=True).stdout
        if "=" in frame and server.xdotool("getactivewindow").stdout.strip() == window:
            return True
        time.sleep(0.2)
    return False


def main():
    peer_program = sys.argv[1]
    managed = sys.argv[2:] == ["--window-manager"]
    os.environ["LC_ALL"] = "C.UTF-8"
    with tempfile.TemporaryDirectory() as folder, XServer(1280, 1024) as server, \
            WindowManager(server, os.path.join(folder, "wm")) if managed else contextlib.nullcontext():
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
            sheet = peer.starting("sheet", 60).split()[1]
            if managed:
                assert managed_and_active(server, sheet), "the sheet is not framed and active"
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

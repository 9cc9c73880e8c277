"""The resource manager's keys as a user types them under a private X server: manager_keys_x11.py SOURCE PEER
[--window-manager]. Without the option no window manager runs; with it openbox frames, places and activates
the windows, and the sheet is framed and active before the first key. The peer (resource_manager_drop_peer)
shows the program's main window; a real click on its button opens the resource manager, and with no click in
it the keyboard is in the album tree. Ctrl+N makes a new album and opens its label; the name typed and Enter
give it that name, and the keyboard is back in the list: a second Ctrl+N makes a second album, and the sheet
stays open through each Return.

An album renamed in the tree with F2, ended by Enter or by Escape, leaves the keyboard in the tree: Return
does nothing more there (the sheet stays open), Up and Down move the selection, F2 opens the label again and
Ctrl+N on the kind's node makes an album.

Then, twenty times, a fresh resource manager: the album opened in the tree, two JPEG files dragged onto the
object view from another program (the drag source, pressed, moved and released by xdotool), the first entry
clicked (the details form shows for the first time in that manager), a letter typed and Delete pressed:
the entry's name in the form stays as it was and the question whether to remove the entry comes every
time. The keys go to the focused window, wherever it is."""

import contextlib
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
from real_drops_x11 import DROP_SECONDS, Peer, Session, text_of, write_jpegs  # noqa: E402
from xdisplay import WindowManager, XServer, program_environment  # noqa: E402

# Time for the program under the sanitizers to take each key.
KEY_PAUSE = 0.5
FRESH_MANAGERS = 20
REMOVE_ENTRIES_QUESTION = 62018
DROPPED_ENTRY_NAME = 62053
# Generous for a message box under the sanitizers on a loaded machine.
BOX_SECONDS = 60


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


def wait_for(ask, wanted, what, seconds=BOX_SECONDS):
    """Asks until wanted(answer) holds; the last answer."""
    deadline = time.monotonic() + seconds
    while True:
        answer = ask()
        if wanted(answer):
            return answer
        assert time.monotonic() < deadline, (what, answer)
        time.sleep(0.3)


class Keys:
    def __init__(self, server, peer, managed):
        self.server = server
        self.peer = peer
        self.managed = managed

    def do(self, *args):
        assert self.server.xdotool(*args).returncode == 0, args
        time.sleep(KEY_PAUSE)

    def click(self, point):
        self.do("mousemove", str(point[0]), str(point[1]))
        self.do("click", "1")

    def open_manager(self, button):
        self.click(button)
        sheet = self.peer.starting("sheet", 60).split()[1]
        if self.managed:
            assert managed_and_active(self.server, sheet), "the sheet is not framed and active"

    def node(self):
        return self.peer.report()["node"]

    def close_manager(self):
        """Escape presses the sheet's "Schließen"; the peer then finds no sheet."""
        self.do("key", "Escape")
        wait_for(lambda: self.peer.ask("report"), lambda answer: answer == ["no sheet"], "the sheet stays")


def first_albums(keys, albums):
    """Ctrl+N makes an album and opens its label in the list; Enter gives the name and the list has the
    keyboard again."""
    peer = keys.peer
    keys.do("key", "ctrl+n")
    assert int(peer.report()["items"]) == albums + 1, "Ctrl+N in the opened manager made no album"
    keys.do("type", "Reise")
    keys.do("key", "Return")
    report = peer.report()
    assert int(report["items"]) == albums + 1, report
    keys.do("key", "ctrl+n")
    report = peer.report()
    assert int(report["items"]) == albums + 2, ("Ctrl+N after the label's Return made no album", report)
    keys.do("key", "Return")
    # The sheet is still there: "no sheet" would stand in the answer's place.
    assert int(peer.report()["items"]) == albums + 2
    titles = peer.ask("titles")
    assert "title Reise" in titles, titles


def rename_in_tree(keys, end, typed, title):
    """The album's node clicked, F2, a name typed and the edit ended with the key end; the album is then
    called title, and the keys that follow act on the tree."""
    peer = keys.peer
    keys.click(peer.points()["albumnode"])
    keys.do("key", "F2")
    assert peer.report()["editing"] == "1", f"{end}: F2 on the album's node opened no label"
    keys.do("type", typed)
    keys.do("key", end)
    report = peer.report()
    assert report["editing"] == "0" and report["node"] == title, (end, report)
    keys.do("key", "Return")
    report = peer.report()
    assert "node" in report, f"{end}: the Return after the label's {end} closed the resource manager"
    assert report["node"] == title and report["editing"] == "0", (end, report)
    keys.do("key", "Up")
    above = keys.node()
    assert above != title, f"{end}: Up after the label's {end} did not move the tree's selection"
    keys.do("key", "Down")
    assert keys.node() == title, f"{end}: Down did not come back to the album"
    keys.do("key", "F2")
    assert peer.report()["editing"] == "1", f"{end}: F2 after the label's {end} opened no label"
    keys.do("key", "Escape")
    assert peer.report()["editing"] == "0"
    # Left goes up to the kind's node, where Ctrl+N makes an album and opens its label in the list.
    keys.do("key", "Left")
    report = peer.report()
    assert report["node"] != title, (end, report)
    albums = int(report["items"])
    keys.do("key", "ctrl+n")
    assert int(peer.report()["items"]) == albums + 1, f"{end}: Ctrl+N after the label's {end} made no album"
    keys.do("key", "Escape")


def delete_after_first_click(keys, session, button, run, source):
    """A fresh manager, files dropped on the opened album, the first entry clicked, "x" and Delete: the
    question comes and the entry's name in the form is untouched. The drag source starts anew each time, so
    that its window comes up above the manager's, where a window manager would otherwise keep it."""
    peer = keys.peer
    keys.open_manager(button)
    session.start_source(*source)
    keys.click(peer.points()["albumnode"])
    assert session.drag([peer.points()["view"]], 1) == "copied", f"run {run}: the drop was refused"
    assert session.source.starting("finished", DROP_SECONDS) == "finished 1", f"run {run}: drop not taken"
    first = peer.ask("titles")[0].split(" ", 1)[1]
    assert first == text_of(DROPPED_ENTRY_NAME), (f"run {run}: a name was stored", first)
    keys.click(peer.points()["entry"])
    keys.do("type", "x")
    keys.do("key", "Delete")
    question = text_of(REMOVE_ENTRIES_QUESTION).split("%d", 1)[0]
    details = wait_for(lambda: peer.ask("details"), lambda answer: "box" in answer,
                       f"run {run}: Delete after the first click asked no question")
    assert f"name {first}" in details, (f"run {run}: the letter went into the form", details)
    assert any(line.startswith("message " + question) for line in peer.seen), peer.seen[-5:]
    # "Nein": the entry stays.
    keys.do("key", "n")
    wait_for(lambda: peer.ask("details"), lambda answer: "box" not in answer, f"run {run}: the box stays")
    keys.close_manager()


def main():
    source_program, peer_program = sys.argv[1:3]
    managed = sys.argv[3:] == ["--window-manager"]
    os.environ["LC_ALL"] = "C.UTF-8"
    with tempfile.TemporaryDirectory() as folder, XServer(1280, 1024) as server, \
            WindowManager(server, os.path.join(folder, "wm")) if managed else contextlib.nullcontext():
        photos = write_jpegs(os.path.join(folder, "Fotos"), ["Foto 1.jpg", "Foto 2.jpg"])
        environment = program_environment(os.path.join(folder, "home"), server.display)
        process = subprocess.Popen([peer_program], env=environment, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, bufsize=0)
        session = None
        try:
            peer = Peer(process, "the resource manager")
            button = tuple(int(word) for word in peer.starting("point button").split()[2:])
            archive = peer.starting("archive").split(" ", 1)[1]
            keys = Keys(server, peer, managed)
            keys.open_manager(button)
            time.sleep(1)
            first_albums(keys, int(peer.report()["items"]))
            rename_in_tree(keys, "Return", "Baum", "Baum")
            rename_in_tree(keys, "Escape", "Wald", "Baum")
            keys.close_manager()

            session = Session(server, peer, archive)
            for run in range(1, FRESH_MANAGERS + 1):
                delete_after_first_click(keys, session, button, run, (source_program, photos, environment))
            # Nor did the last manager store a name as it closed.
            keys.open_manager(button)
            keys.click(peer.points()["albumnode"])
            first = peer.ask("titles")[0].split(" ", 1)[1]
            assert first == text_of(DROPPED_ENTRY_NAME), ("a name was stored", first)
            keys.close_manager()
            session.stop_source()
            process.stdin.close()
            assert process.wait(timeout=60) == 0
        finally:
            for running in [process] + ([session.source.process] if session and session.source else []):
                if running.poll() is None:
                    running.kill()
                running.wait()
    print("ok")


if __name__ == "__main__":
    main()

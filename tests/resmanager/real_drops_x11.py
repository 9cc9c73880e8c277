"""Picture files dragged from another program into the resource manager under a private X server:
real_drops_x11.py SOURCE PEER. The peer shows the program's main window with its category panel on the
album "Urlaub"; a click on the main window's button opens the resource manager. The drag source is a
program of its own; xdotool presses on it, moves the pointer in steps and releases, and the test sends no
drag event itself. Fifty JPEG files (written by cjpeg) are dropped on the empty object view of the album in
album mode, on the album's icon in kind mode after passing over the view's empty space, and on the album's
node in the tree after passing over the kind's node: each time all fifty are added to the album's archive
(read back with zipfile and Python's XML parser), the status line shows the count, and the panel shows the
new entries. Among fifty-one files three that hold no picture and a text file are left out, and one
message 103 follows once the drop has been answered. Drops on the kind's node, on the tree's empty space
and on the empty space of the kind's view are refused. A drop of files that hold no picture, on the view
and on the album's node, adds nothing: the dragging program is answered that the drop was not taken, and
message 103 follows."""

import os
import re
import selectors
import subprocess
import sys
import tempfile
import time
import zipfile
from xml.etree import ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
from xdisplay import XServer, program_environment  # noqa: E402

STRINGS = os.path.join(HERE, "..", "..", "lang", "deu", "strings.txt")
# Generous for fifty thumbnails under the sanitizers on a loaded machine.
DROP_SECONDS = 120
NOT_ADDED = 103


def text_of(string_id):
    """The text module's text of the id, from the language sources."""
    with open(STRINGS, encoding="utf-8") as strings:
        for line in strings:
            match = re.match(r"(\d+) = (.*)$", line.rstrip("\n"))
            if match and int(match.group(1)) == string_id:
                return match.group(2)
    raise KeyError(string_id)


def count_text(string_id, count):
    return text_of(string_id).replace("%d", str(count), 1).replace("%d", "0", 1)


class Lines:
    """A program's output lines, read as they come. The output must be unbuffered here (bufsize=0):
    lines read ahead into a buffer would escape the selector."""

    def __init__(self, process, name):
        self.process = process
        self.name = name
        self.selector = selectors.DefaultSelector()
        self.selector.register(process.stdout, selectors.EVENT_READ)
        self.seen = []

    def next(self, seconds):
        if not self.selector.select(timeout=seconds):
            return None
        line = self.process.stdout.readline()
        if not line:
            return None
        line = line.decode("utf-8").rstrip("\n")
        self.seen.append(line)
        return line

    def until(self, wanted, seconds):
        """The lines up to and with the first for which wanted(line) holds."""
        lines = []
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            line = self.next(deadline - time.monotonic())
            if line is None:
                break
            lines.append(line)
            if wanted(line):
                return lines
        raise AssertionError(f"{self.name}: nothing wanted within {seconds} s after {lines}")

    def starting(self, prefix, seconds=60):
        return self.until(lambda line: line.startswith(prefix), seconds)[-1]


class Peer(Lines):
    def ask(self, question):
        self.process.stdin.write((question + "\n").encode())
        self.process.stdin.flush()
        return [line for line in self.until(lambda line: line == "end", 30)[:-1]
                if not line.startswith("message ")]

    def points(self):
        found = {}
        for line in self.ask("where"):
            name, x, y = line.split()[1:]
            found[name] = (int(x), int(y))
        return found

    def report(self):
        found = {}
        for line in self.ask("report"):
            key, _, value = line.partition(" ")
            found[key] = value
        return found

    def messages(self):
        return [line.split(" ", 1)[1] for line in self.seen if line.startswith("message ")]


def write_jpegs(folder, names):
    """A small JPEG of its own colour for each name, written by cjpeg; their paths."""
    os.makedirs(folder)
    paths = []
    for number, name in enumerate(names):
        ppm = os.path.join(folder, "bild.ppm")
        with open(ppm, "wb") as picture:
            colour = bytes([number * 5 % 256, 90, 255 - number * 5 % 256])
            picture.write(b"P6\n64 48\n255\n" + colour * 64 * 48)
        path = os.path.join(folder, name)
        subprocess.run(["cjpeg", "-quality", "85", "-outfile", path, ppm], check=True,
                       env=dict(os.environ, LC_ALL="C.UTF-8"))
        paths.append(path)
    os.remove(ppm)
    return paths


def entries_in(archive):
    """The number of entries the album's index lists; each must have its description and its thumbnail
    in the archive."""
    with zipfile.ZipFile(archive) as album:
        names = set(album.namelist())
        index = ElementTree.fromstring(album.read("index.xml"))
        hrefs = [entry.get("href") for entry in index.iter("OBJECT")]
    for href in hrefs:
        assert href in names and href[:-len(".xml")] + ".thumb.bmp" in names, href
    return len(hrefs)


class Session:
    def __init__(self, server, peer, archive):
        self.server = server
        self.peer = peer
        self.archive = archive
        self.entries = 0
        self.source = None

    def do(self, *args):
        assert self.server.xdotool(*args).returncode == 0, args

    def click(self, point):
        self.do("mousemove", str(point[0]), str(point[1]))
        time.sleep(0.2)
        self.do("click", "1")
        time.sleep(0.5)

    def start_source(self, program, files, environment):
        self.stop_source()
        process = subprocess.Popen([program, *files], env=environment, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, bufsize=0)
        self.source = Lines(process, "the drag source")
        x, y = self.source.starting("ready", 30).split()[1:]
        self.start = (int(x), int(y))

    def stop_source(self):
        if self.source:
            self.source.process.stdin.close()
            assert self.source.process.wait(timeout=10) == 0
            self.source = None

    def drag(self, stops, answer, steps=8):
        """Presses on the source, moves in steps through each stop, releases on the last once the source
        has the target's answer there (1 to take a drop, 0 to refuse it; "status N" from the source); what
        the source learnt."""
        self.do("mousemove", str(self.start[0]), str(self.start[1]))
        time.sleep(0.2)
        self.do("mousedown", "1")
        time.sleep(0.3)
        here = self.start
        for stop in stops:
            for step in range(1, steps + 1):
                self.do("mousemove", str(here[0] + (stop[0] - here[0]) * step // steps),
                        str(here[1] + (stop[1] - here[1]) * step // steps))
                time.sleep(0.04)
            here = stop
        # A last small move; the answer to that position must reach the source before the release, which a
        # loaded machine delays.
        time.sleep(0.2)
        self.do("mousemove", str(here[0] + 1), str(here[1]))
        self.source.until(lambda line: line == f"status {answer}", DROP_SECONDS)
        self.do("mouseup", "1")
        return self.source.until(lambda line: line in ("copied", "refused"), 30)[-1]

    def drop(self, what, stops, added, status, reported=0):
        """A drag that the resource manager takes: added new entries in the archive, the status line and
        the panel follow, and reported messages 103 after the drop was answered."""
        messages_before = len(self.peer.messages())
        assert self.drag(stops, 1) == "copied", f"{what}: the drop was refused"
        # The resource manager has handled the drop when it answers it. Any box comes after that: one
        # inside the drop would keep the answer back until someone closed it.
        finished = self.source.starting("finished", DROP_SECONDS)
        assert finished == "finished 1", f"{what}: the source was told the drop was not taken"
        self.entries += added
        for _ in range(reported):
            self.peer.starting(f"message {NOT_ADDED}")
            time.sleep(0.3)
            self.do("key", "Return")
        report = self.peer.report()
        assert self.peer.messages()[messages_before:] == [str(NOT_ADDED)] * reported, \
            (what, self.peer.messages()[messages_before:])
        assert entries_in(self.archive) == self.entries, (what, entries_in(self.archive), self.entries)
        assert report["status"] == status, (what, report)
        assert report["panel"] == f"{self.entries} Urlaub", (what, report)

    def nothing_added(self, what, stops):
        """A drop that the resource manager looks at but takes nothing from: the source learns that it
        was not taken, no entry is added, and one message 103 follows."""
        messages_before = len(self.peer.messages())
        self.drag(stops, 1)
        finished = self.source.starting("finished", DROP_SECONDS)
        assert finished == "finished 0", f"{what}: the source was told the drop was taken"
        self.peer.starting(f"message {NOT_ADDED}")
        time.sleep(0.3)
        self.do("key", "Return")
        self.peer.report()
        assert self.peer.messages()[messages_before:] == [str(NOT_ADDED)], \
            (what, self.peer.messages()[messages_before:])
        assert entries_in(self.archive) == self.entries, (what, entries_in(self.archive), self.entries)

    def refused(self, what, stops):
        messages_before = len(self.peer.messages())
        assert self.drag(stops, 0) == "refused", f"{what}: the drop was taken"
        assert entries_in(self.archive) == self.entries, what
        assert self.peer.messages()[messages_before:] == [], what


def main():
    source_program, peer_program = sys.argv[1:3]
    os.environ["LC_ALL"] = "C.UTF-8"
    with tempfile.TemporaryDirectory() as folder, XServer(1280, 1024) as server:
        photos = write_jpegs(os.path.join(folder, "Fotos"), [f"Foto {n:02d}.jpg" for n in range(1, 51)])
        # The same pictures again, three of them replaced by files that hold none, and a text file.
        mixed = photos[:47]
        no_pictures = []
        for place, (name, content) in zip((0, 23, 47), (("Leer.jpg", b""), ("Notiz.jpg", b"kein Bild"),
                                                        ("Kaputt.jpg", b"\xff\xd8\xff\xe0" + b"\x00" * 60))):
            path = os.path.join(folder, name)
            with open(path, "wb") as damaged:
                damaged.write(content)
            mixed.insert(place, path)
            no_pictures.append(path)
        notes = os.path.join(folder, "Notiz.txt")
        with open(notes, "w", encoding="utf-8") as text:
            text.write("kein Bild")
        mixed.insert(10, notes)
        no_pictures.append(notes)
        environment = program_environment(os.path.join(folder, "home"), server.display)
        peer_process = subprocess.Popen([peer_program], env=environment, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, bufsize=0)
        session = None
        try:
            peer = Peer(peer_process, "the resource manager")
            button = tuple(int(word) for word in peer.starting("point button").split()[2:])
            archive = peer.starting("archive").split(" ", 1)[1]
            session = Session(server, peer, archive)
            session.click(button)
            peer.starting("sheet", 60)
            session.start_source(source_program, photos, environment)

            # (a) The empty object view of the album, in album mode.
            session.click(peer.points()["albumnode"])
            session.drop("album mode", [peer.points()["view"]], 50, count_text(62056, 50))
            # (b) The album's icon in kind mode, passing over the view's empty space first.
            session.click(peer.points()["kindnode"])
            where = peer.points()
            session.drop("kind mode", [where["view"], where["icon"]], 50, count_text(62057, 1))
            session.refused("the kind's view outside the album", [where["view"]])
            session.refused("the kind's node", [where["kindnode"]])
            session.refused("the tree's empty space", [where["treespace"]])
            # (c) The album's node in the tree; the album is shown, and the object view follows.
            session.click(where["albumnode"])
            session.drop("the tree", [where["kindnode"], where["albumnode"]], 50, count_text(62056, 150))

            session.start_source(source_program, mixed, environment)
            session.drop("three damaged and a text", [peer.points()["view"]], 47, count_text(62056, 197), reported=1)

            session.start_source(source_program, no_pictures, environment)
            where = peer.points()
            session.nothing_added("no picture on the view", [where["view"]])
            session.nothing_added("no picture on the tree", [where["kindnode"], where["albumnode"]])
            session.stop_source()
            peer_process.stdin.close()
            assert peer_process.wait(timeout=60) == 0
        finally:
            for process in [peer_process] + ([session.source.process] if session and session.source else []):
                if process.poll() is None:
                    process.kill()
                process.wait()
    print("ok")


if __name__ == "__main__":
    main()

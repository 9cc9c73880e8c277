"""Real clicks, keys and wheel turns under a private X server with no window manager:
real_input_x11.py HELPER save|effects|combo (the helper is tests/editing/RealInputHelper.cpp).

save: the picture export's size with "Seitenverhältnis beibehalten" on pictures of 700 x 990, 990 x 700 and
400 x 600: ten clicks on each arrow of both spins move the clicked side every time in the arrow's direction
(the upper arrow lowers), the other side never against it, and the fields always show a size the save
writes; one step each way is written and read back by ImageMagick's identify. Then the names that the
dialog refuses with a message while it stays open ("bild.", "bild.cur" for a picture over 256 pixels,
"bild.gif"), "bild.jpg" written, and cursors of 256 pixels or less written.

effects: the effect list opened by clicks: its last row without a turn of the wheel, the twentieth effect
"Rote Augen entfernen" after one, the first after a turn back, again the twentieth after a click on
the list's scroll bar, and the first after the Up key in the open list.

combo: a drop-down of the layer with thirty lines in some eight rows, scrolled by wheel turns down and
up before its last row is clicked."""

import contextlib
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "platform", "ui"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from modal_keys_x11 import Helper  # noqa: E402
from xdisplay import XServer  # noqa: E402

TOOL_LOCALE = {"LC_ALL": "C.UTF-8"}
EFFECTS = ["Helligkeit", "Sättigung", "Kontrast", "Schärfe", "Gamma", "Relief", "Wellen", "Rauschen", "Kegel",
           "Kanten finden", "Fischauge", "Mosaik", "Negativ", "Ölgemälde", "Erhaben", "Solarisation", "Streuen",
           "Strudel", "Seite umblättern", "Rote Augen entfernen"]


class Input:
    def __init__(self, server):
        self.server = server
        self.pointer = None

    def do(self, *args):
        result = self.server.xdotool(*args)
        assert result.returncode == 0, (args, result.stderr)

    def move(self, point):
        # xdotool's --sync waits for a motion, which a move to where the pointer is never makes; and a
        # window shown under the pointer takes a press only after a motion over it.
        if point == self.pointer:
            self.do("mousemove", "--sync", str(point[0] + 1), str(point[1]))
        self.do("mousemove", "--sync", str(point[0]), str(point[1]))
        self.pointer = point

    def click(self, point, button=1):
        self.move(point)
        self.do("click", str(button))

    def keys(self, *names):
        self.do("key", "--delay", "60", *names)

    def type(self, text):
        self.do("type", "--delay", "60", text)


class Lines(Helper):
    """The helper's lines, each taken once, in order for each kind of line."""

    def __init__(self, process):
        super().__init__(process)
        self.taken = set()

    def next_of(self, prefix, seconds=30):
        """The first line not yet taken that starts with prefix."""
        deadline = time.monotonic() + seconds
        while True:
            for index, line in enumerate(self.lines):
                if index not in self.taken and (line.startswith(prefix + " ") or line == prefix):
                    self.taken.add(index)
                    return line[len(prefix) + 1:]
            assert time.monotonic() < deadline, f"no {prefix!r}; the helper printed {self.lines}"
            self.read(0.5, until=None)

    def place(self, name):
        return self.places[name]


@contextlib.contextmanager
def helper(environment, *args):
    process = subprocess.Popen([os.path.abspath(sys.argv[1]), *args], env=environment, stdout=subprocess.PIPE,
                               bufsize=0)
    lines = Lines(process)
    try:
        yield lines
    finally:
        if process.poll() is None:
            process.terminate()
        process.wait(timeout=60)


@contextlib.contextmanager
def save_dialog(server, environment, picture, folder):
    """The helper's picture export of a picture of that size, once its window shows on the screen."""
    with helper(environment, "save", str(picture[0]), str(picture[1]), folder) as lines:
        lines.expect_places("sizemode", "percentfield", "widthspin", "heightspin", "namefield")
        deadline = time.monotonic() + 30
        while not server.windows("Speichern unter"):
            assert time.monotonic() < deadline, "the save dialog does not show"
            time.sleep(0.2)
        yield lines


def ended_well(process):
    assert process.wait(timeout=60) == 0, process.returncode


def arrows(place):
    """The upper and the lower arrow of a spin."""
    left, top, width, height = place
    return (left + width // 2, top + height // 4), (left + width // 2, top + 3 * height // 4)


def fields(text):
    width, height = text.split()
    return int(width), int(height)


def identify(path):
    result = subprocess.run(["identify", "-format", "%w %h\n", path], capture_output=True, text=True,
                            env={**os.environ, **TOOL_LOCALE})
    assert result.returncode == 0, result.stderr
    return tuple(int(value) for value in result.stdout.split()[:2])


def save_as(x, lines, name):
    """The name typed into the chooser's name field and Return pressed."""
    x.click(lines.centre("namefield"))
    x.keys("ctrl+a")
    x.type(name)
    x.keys("Return")


def dismiss_message(x, server, lines):
    """The message's text, once its box shows; Return closes the box."""
    text = lines.next_of("message")
    deadline = time.monotonic() + 30
    while not server.windows("Vellumcraft"):
        assert time.monotonic() < deadline, f"no message box for {text!r}"
        time.sleep(0.2)
    x.keys("Return")
    while server.windows("Vellumcraft"):
        assert time.monotonic() < deadline, f"the message box {text!r} stays"
        time.sleep(0.2)
    return text


def step(x, lines, arrow, picture, before, side):
    """One click on an arrow; the fields after it, checked against the arrow's direction (the upper arrow
    lowers) and the save's rule for the height of a width."""
    x.click(arrow)
    after = fields(lines.next_of("fields"))
    direction = -1 if arrow[1] < lines.arrow_middle else 1
    moved = [(a - b) * direction for a, b in zip(after, before)]
    assert moved[side] > 0, f"{picture}: a click on the {'upper' if direction < 0 else 'lower'} arrow of " \
                            f"the {('width', 'height')[side]} went {before} -> {after}"
    assert moved[1 - side] >= 0, f"{picture}: the other side went against the arrow: {before} -> {after}"
    assert after[1] == after[0] * picture[1] // picture[0], f"{picture}: {after} is no size the save writes"
    return after


def size_spins(x, server, environment, picture, folder, last_step):
    """Ten clicks on each arrow of both spins, then one more on the height's arrow (last_step: 0 upper,
    1 lower), and the picture written at that size."""
    with save_dialog(server, environment, picture, folder) as lines:
        shown = fields(lines.next_of("fields"))
        assert shown == picture, shown
        x.click(lines.centre("sizemode"))
        for side, spin in ((1, "heightspin"), (0, "widthspin")):
            upper, lower = arrows(lines.place(spin))
            lines.arrow_middle = (upper[1] + lower[1]) // 2
            for arrow in (upper, lower):
                for _ in range(10):
                    shown = step(x, lines, arrow, picture, shown, side)
        upper, lower = arrows(lines.place("heightspin"))
        lines.arrow_middle = (upper[1] + lower[1]) // 2
        shown = step(x, lines, (upper, lower)[last_step], picture, shown, 1)
        save_as(x, lines, "seite.png")
        path = lines.next_of("saved")
        ended_well(lines.process)
    assert path == os.path.join(folder, "seite.png"), path
    written = identify(path)
    assert written == shown, f"{picture}: the fields showed {shown}, the file is {written}"
    os.remove(path)


def refused_names(x, server, environment, folder):
    with save_dialog(server, environment, (700, 990), folder) as lines:
        for name, start in (("bild.", "Der Name „bild.“ endet mit einem Punkt"),
                            ("bild.cur", "Ein Mauszeiger („.cur“) ist höchstens 256 × 256 Pixel groß, das "
                                         "Bild hätte 700 × 990 Pixel."),
                            ("bild.gif", "Als „.gif“ kann das Bild nicht gespeichert werden.")):
            save_as(x, lines, name)
            text = dismiss_message(x, server, lines)
            assert text.startswith(start), f"{name}: {text}"
            if name != "bild.cur":
                assert ".bmp" in text and ".jpg" in text, f"{name}: {text}"
        save_as(x, lines, "bild.jpg")
        path = lines.next_of("saved")
        ended_well(lines.process)
    assert identify(path) == (700, 990)
    assert os.listdir(folder) == ["bild.jpg"], os.listdir(folder)
    os.remove(path)


def small_cursors(x, server, environment, folder):
    # A picture of 256 x 200 as it is, and a page picture at 25 %.
    with save_dialog(server, environment, (256, 200), folder) as lines:
        save_as(x, lines, "klein.cur")
        assert lines.next_of("saved") == os.path.join(folder, "klein.cur")
        ended_well(lines.process)
    assert identify(os.path.join(folder, "klein.cur")) == (256, 200)
    with save_dialog(server, environment, (700, 990), folder) as lines:
        x.click(lines.centre("percentfield"))
        x.keys("ctrl+a")
        x.type("25")
        save_as(x, lines, "seite.cur")
        assert lines.next_of("saved") == os.path.join(folder, "seite.cur")
        ended_well(lines.process)
    assert identify(os.path.join(folder, "seite.cur")) == (175, 247)


def save(x, server, environment):
    with tempfile.TemporaryDirectory() as folder:
        for picture in ((700, 990), (990, 700), (400, 600)):
            for last_step in (0, 1):
                size_spins(x, server, environment, picture, folder, last_step)
        refused_names(x, server, environment, folder)
        small_cursors(x, server, environment, folder)


def open_list(x, lines):
    x.click(lines.centre("list"))
    while True:
        place = lines.next_of("droplist")
        if place != "closed":
            return tuple(int(value) for value in place.split())


def last_row(place):
    left, top, width, height = place
    return left + width // 3, top + height - 6


def first_row(place):
    left, top, width, height = place
    return left + width // 3, top + 6


def choose(x, lines, point):
    x.click(point)
    assert lines.next_of("droplist") == "closed"


def list_pixels(server, place):
    """The open list's pixels as the screen shows them (ImageMagick's import)."""
    left, top, width, height = place
    result = subprocess.run(["import", "-display", server.display, "-window", "root", "-crop",
                             f"{width}x{height}+{left}+{top}", "rgb:-"], capture_output=True,
                            env={**os.environ, **TOOL_LOCALE})
    assert result.returncode == 0, result.stderr
    return result.stdout


def steady_pixels(server, place):
    """The list's pixels once two looks a third of a second apart agree (a move's highlight painted)."""
    deadline = time.monotonic() + 30
    last = list_pixels(server, place)
    while True:
        time.sleep(0.3)
        now = list_pixels(server, place)
        if now == last:
            return now
        assert time.monotonic() < deadline, "the list does not hold still"
        last = now


def wait_for_new_pixels(server, place, before, what):
    """The list shows something else than before, once it does."""
    deadline = time.monotonic() + 30
    while list_pixels(server, place) == before:
        assert time.monotonic() < deadline, f"the list still shows what it showed before {what}"
        time.sleep(0.2)


def wheel(x, point, button, notches=1):
    x.move(point)
    for _ in range(notches):
        x.do("click", button)
    # The helper polls what it shows; a wheel turn shows nothing until a row is clicked, so the turns
    # are given time to arrive before that click.
    time.sleep(0.5)


def effects(x, server, environment):
    with helper(environment, "effects") as lines:
        lines.expect_places("list")
        assert lines.next_of("effect") == EFFECTS[0]
        # Without a turn of the wheel the last row shows the nineteenth effect: the list holds more lines
        # than rows.
        place = open_list(x, lines)
        choose(x, lines, last_row(place))
        assert lines.next_of("effect") == EFFECTS[18]
        # A turn of the wheel shows the twentieth in the last row, on the screen too.
        place = open_list(x, lines)
        x.move(first_row(place))
        before = steady_pixels(server, place)
        wheel(x, first_row(place), "5")
        wait_for_new_pixels(server, place, before, "the wheel turned")
        choose(x, lines, last_row(place))
        assert lines.next_of("effect") == EFFECTS[19]
        place = open_list(x, lines)
        wheel(x, last_row(place), "4", notches=3)
        choose(x, lines, first_row(place))
        assert lines.next_of("effect") == EFFECTS[0]
        # The lower arrow of the list's bar.
        place = open_list(x, lines)
        left, top, width, height = place
        x.move((left + width - 8, top + height - 8))
        before = steady_pixels(server, place)
        x.click((left + width - 8, top + height - 8))
        wait_for_new_pixels(server, place, before, "the bar's arrow was clicked")
        choose(x, lines, last_row(place))
        assert lines.next_of("effect") == EFFECTS[19]
        # The keys of the open list: up to the first line, which the list scrolls into view, and Return.
        place = open_list(x, lines)
        x.move((place[0] - 20, place[1] - 40))
        before = steady_pixels(server, place)
        x.keys(*["Up"] * 19)
        wait_for_new_pixels(server, place, before, "the keys moved to the first line")
        x.keys("Return")
        assert lines.next_of("droplist") == "closed"
        assert lines.next_of("effect") == EFFECTS[0]
        x.keys("Escape")
        lines.next_of("done")
        ended_well(lines.process)


def combo(x, server, environment):
    with helper(environment, "combo") as lines:
        lines.expect_places("list")
        place = open_list(x, lines)
        choose(x, lines, last_row(place))
        rows = int(lines.next_of("chosen").split()[1])
        assert rows < 30, f"the list shows all {rows} lines"
        # Opened again with the last row chosen: five notches down, two up.
        place = open_list(x, lines)
        x.move(first_row(place))
        before = steady_pixels(server, place)
        wheel(x, first_row(place), "5", notches=5)
        wait_for_new_pixels(server, place, before, "the wheel turned")
        wheel(x, first_row(place), "4", notches=2)
        choose(x, lines, last_row(place))
        assert lines.next_of("chosen") == f"Zeile {rows + 3}"
        # Far down: the list stops at its last line.
        place = open_list(x, lines)
        wheel(x, first_row(place), "5", notches=40)
        choose(x, lines, last_row(place))
        assert lines.next_of("chosen") == "Zeile 30"


def main():
    with XServer(1024, 768) as server:
        x = Input(server)
        environment = {**os.environ, "DISPLAY": server.display, "QT_QPA_PLATFORM": "xcb", "LC_ALL": "C.UTF-8"}
        {"save": lambda: save(x, server, environment),
         "effects": lambda: effects(x, server, environment),
         "combo": lambda: combo(x, server, environment)}[sys.argv[2]]()
    print("ok")


if __name__ == "__main__":
    main()

"""A modal sheet over the main window, driven with real clicks and keys under a private X server with no
window manager: modal_keys_x11.py HELPER. Return in the main window's field opens the sheet, which
belongs to the main window although it was made without a parent: clicks on the main window do nothing
while it runs, and the keys typed after one go to the sheet, as do those typed at once after the Return
that opens it, before the sheet can have been activated. Return in the send page presses the page's
own default button and keeps the sheet open (the sheet's OK is hidden). Once a click on Abbrechen has
ended the sheet, the keys typed go to the main window's field again, where the focus was, with no click in
between. Then, as modal_keys_helper save, Return in the field opens a save dialog, and the name typed at
once after it, and the Return that ends it, go to the file chooser's name field."""

import contextlib
import os
import selectors
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "scripts"))
from real_drop_x11 import read_lines  # noqa: E402
from xdisplay import XServer  # noqa: E402


class Helper:
    """The helper's lines as they come; the places among them are kept by name."""

    def __init__(self, process):
        self.process = process
        self.places = {}
        self.lines = []

    def read(self, seconds, until):
        for line in read_lines(self.process, seconds, until=until):
            self.lines.append(line)
            name, *values = line.split()
            if len(values) == 4 and all(value.lstrip("-").isdigit() for value in values):
                self.places[name] = tuple(int(value) for value in values)
            if line == until:
                return True
        return False

    def expect(self, line, seconds=20):
        assert self.read(seconds, line), f"no {line!r}; the helper printed {self.lines}"

    def expect_places(self, *names, seconds=20):
        deadline = time.monotonic() + seconds
        while not all(name in self.places for name in names):
            assert time.monotonic() < deadline, f"no places {names}; the helper printed {self.lines}"
            self.read(1, until=None)

    def quiet(self, seconds):
        """The lines printed within the time, which should be none."""
        selector = selectors.DefaultSelector()
        selector.register(self.process.stdout, selectors.EVENT_READ)
        printed = []
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if selector.select(timeout=deadline - time.monotonic()):
                line = self.process.stdout.readline()
                if not line:
                    break
                printed.append(line.decode("utf-8").rstrip("\n"))
        selector.close()
        self.lines.extend(printed)
        return printed

    def centre(self, name):
        left, top, width, height = self.places[name]
        return left + width // 2, top + height // 2


def main():
    with XServer(1024, 768) as x:
        def do(*args):
            result = x.xdotool(*args)
            assert result.returncode == 0, (args, result.stderr)

        def click(point):
            do("mousemove", "--sync", str(point[0]), str(point[1]))
            do("click", "1")

        def keys(*names):
            do("key", "--delay", "80", *names)

        environment = {**os.environ, "DISPLAY": x.display, "QT_QPA_PLATFORM": "xcb", "LC_ALL": "C.UTF-8"}
        sheet(environment, click, keys)
        save_dialog(environment, click, keys)
    print("ok")


@contextlib.contextmanager
def form(environment, keys, *args, cwd=None):
    """The helper's form once its places are known; Esc closes it at the end, and the helper ends well."""
    process = subprocess.Popen([os.path.abspath(sys.argv[1]), *args], env=environment, stdout=subprocess.PIPE,
                               bufsize=0, cwd=cwd)
    helper = Helper(process)
    try:
        helper.expect_places("main", "field", "open")
        yield helper
        keys("Escape")
        helper.expect("done")
        process.wait(timeout=30)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    assert process.returncode == 0, process.returncode


def sheet(environment, click, keys):
    with form(environment, keys) as helper:
        click(helper.centre("field"))
        keys("a", "b")
        helper.expect("text ab")
        keys("Return", "z")
        helper.expect("opened 1")
        helper.expect_places("sheet", "sendfield", "cancel")

        # The main window takes no clicks while the sheet runs, and a click on it hands the keyboard
        # back to the sheet: the keys typed go to the sheet's focused field, Return sends.
        click(helper.centre("open"))
        click(helper.centre("field"))
        keys("q")
        printed = helper.quiet(1.5)
        assert not printed, f"the main window took input under the sheet: {printed}"
        keys("Return")
        helper.expect("sent zq")

        click(helper.centre("sendfield"))
        keys("x", "Return")
        helper.expect("sent zqx")
        printed = helper.quiet(1.0)
        assert "closed" not in printed, "Return closed the sheet"

        click(helper.centre("cancel"))
        helper.expect("closed")
        keys("c", "d")
        helper.expect("text abcd")


def save_dialog(environment, click, keys):
    with tempfile.TemporaryDirectory() as folder, form(environment, keys, "save", cwd=folder) as helper:
        click(helper.centre("field"))
        keys("Return", "n", "a", "m", "e", "Return")
        helper.expect("saved name")
    assert not any(line.startswith("text") for line in helper.lines), helper.lines


if __name__ == "__main__":
    main()

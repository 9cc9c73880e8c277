"""A scanner driver that never answers must not freeze the program: the real program (the test build) on a
private X server, a SANE backend of the test's own whose sane_open waits for ever, real clicks. While the
driver still hangs, a wait with "Abbrechen" shows over the main window, the main window repaints what the
wait uncovers and takes no click; "Abbrechen" ends the scan driver host, the message that the scanner could
not be opened shows, and the next press with SANE's test backend scans onto the page.

Usage: hung_driver_x11.py <program> <folder of libsane-hung.so.1>
With VC_DRIVER_WAIT_SHOT set, the picture of the wait is saved there (docs/screenshots/dialogs/7300-driver-wait.png)."""

import os
import signal
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "desktop"))
from desktop import MAIN_TITLE, NORMAL_MODE, PAGE, Desktop, LegFailure, skin  # noqa: E402

SCANNER = skin(23, 85)
CAMERA = skin(21, 97)
PANEL = "Scannen"
WAIT = "Bitte warten"
SAVE_OFFER = "Speichern unter"
HOST = "vellumcraft-scanhost"
# "Abbrechen" in the save offer, from its top-left corner.
SAVE_CANCEL = (664, 398)
# "Abbrechen" in the wait, as parts of its width and height (template 320 x 116, the button 80 x 26 at
# 120, 76).
WAIT_CANCEL = (160 / 320, 89 / 116)
FAST = """number_of_devices 1
geometry_max 20.0
test-picture "Color pattern"
"""


def host_alive(pid):
    """Whether the process runs and is no zombie."""
    try:
        with open("/proc/{}/stat".format(pid)) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


class Check:
    def __init__(self, desktop, folder):
        self.d = desktop
        self.sane = desktop.environment["SANE_CONFIG_DIR"]
        self.mark = os.path.join(folder, "hung-open")

    def backends(self, names):
        """The backends that the next scan driver host loads."""
        with open(os.path.join(self.sane, "dll.conf"), "w") as conf:
            conf.write(names + "\n")

    def click(self, point):
        """A click that moves the pointer there first: xdotool's synchronous move to where the pointer
        already is waits for a move that never comes."""
        self.d.xdotool("mousemove", "1", "1")
        self.d.click(*point)

    def page(self):
        return self.d.settle(PAGE).crop(PAGE)

    def hung_host(self):
        """The process id of the host whose sane_open hangs, once it has entered it."""
        def entered():
            try:
                with open(self.mark) as mark:
                    return int(mark.read().strip() or 0)
            except (OSError, ValueError):
                return 0
        return self.d.wait("the hung backend's sane_open", entered, 60)

    def end_hung_host(self):
        """A host still hanging in the backend after a failed leg is killed, so that none outlives the test."""
        try:
            with open(self.mark) as mark:
                host = int(mark.read().strip() or 0)
            if host and host_alive(host) and os.path.basename(os.readlink("/proc/{}/exe".format(host))) == HOST:
                os.kill(host, signal.SIGKILL)
        except (OSError, ValueError):
            pass

    def wait_shows(self):
        """The press on a hung scanner: the wait shows while the driver hangs. Returns the wait and the host."""
        self.backends("hung")
        before = self.d.settle(PAGE)
        self.click(SCANNER)
        host = self.hung_host()
        wait = self.d.wait_for_dialog("the wait for the driver that does not answer", WAIT, 60)
        if not host_alive(host):
            raise LegFailure("the scan driver host ended before the wait showed")
        # VC_DRIVER_WAIT_SHOT: where the picture of the wait over the main window goes (docs/screenshots).
        if os.environ.get("VC_DRIVER_WAIT_SHOT"):
            self.d.settle()
            self.d.save_shot(os.environ["VC_DRIVER_WAIT_SHOT"])
        return before, wait, host

    def repaints_behind(self, before, wait):
        """The wait moved to the screen's corner: the main window draws the page again where the wait lay on
        it (the rest of the skin may show the press)."""
        box = (max(wait[2], PAGE[0]), max(wait[3], PAGE[1]), min(wait[2] + wait[4], PAGE[2]),
               min(wait[3] + wait[5], PAGE[3]))
        if box[0] >= box[2] or box[1] >= box[3]:
            raise LegFailure("the wait {} does not lie over the page".format(wait))
        self.d.xdotool("windowmove", wait[0], "0", "0")
        self.d.wait_for_shot("the main window to repaint where the wait was",
                             lambda shot: shot.crop(box).pixels == before.crop(box).pixels, 30)
        return next(w for w in self.d.windows() if w[0] == wait[0])

    def takes_no_click(self, host):
        """Clicks on the scanner and camera buttons behind the wait start nothing."""
        windows = self.d.windows()
        for button in (SCANNER, CAMERA):
            self.click(button)
        # Nothing is to come: a second is what a panel or a second host would take to show on a quiet machine.
        time.sleep(1)
        if [w[0] for w in self.d.windows()] != [w[0] for w in windows]:
            raise LegFailure("clicks on the main window behind the wait changed the windows: {} -> {}".format(
                windows, self.d.windows()))
        if not host_alive(host):
            raise LegFailure("the scan driver host ended before Abbrechen")

    def give_up(self, wait, host, before):
        """"Abbrechen" in the wait: the host ends, the scanner's failure to open is told, and the page is as
        it was before the press."""
        self.d.click(wait[2] + int(wait[4] * WAIT_CANCEL[0]), wait[3] + int(wait[5] * WAIT_CANCEL[1]))
        self.d.wait_until_closed("the wait to close after Abbrechen", wait, 30)
        self.d.wait("the scan driver host to end after Abbrechen", lambda: not host_alive(host), 30)
        message = self.d.wait_for_dialog("the message that the scanner could not be opened", MAIN_TITLE, 30)
        self.d.wait_for_keys("the message to take the keys", message)
        self.d.key("Return")
        self.d.wait_until_closed("the message to close", message)
        if self.page().pixels != before.crop(PAGE).pixels:
            raise LegFailure("the page changed after the scanner did not open")

    def scan_reaches_page(self):
        """The next press with SANE's test backend: its panel, "Scannen", the save offer declined, and the
        page shows the scan."""
        self.backends("test")
        with open(os.path.join(self.sane, "test.conf"), "w") as conf:
            conf.write(FAST)
        before = self.page()
        self.click(SCANNER)
        panel = self.d.wait_for_dialog("the scanner's panel after the hung driver", PANEL, 60)
        self.d.wait_for_keys("the panel to take the keys", panel)
        self.d.key("Return")
        offer = self.d.wait_for_dialog("the offer to save the scanned picture", SAVE_OFFER, 60)
        self.d.click_in(offer, *SAVE_CANCEL)
        self.d.wait_until_closed("the save offer to close", offer)
        self.d.wait_for_change("the scanned picture on the page", PAGE, before, 120)


def main():
    program, backends = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder, Desktop(folder, program) as d:
        d.environment["LD_LIBRARY_PATH"] = os.pathsep.join(
            p for p in (backends, d.environment.get("LD_LIBRARY_PATH")) if p)
        c = Check(d, folder)
        d.environment["VC_HUNG_BACKEND_MARK"] = c.mark
        d.start()
        d.wait_for_main_window(PAGE, 120)
        d.click(*NORMAL_MODE)
        try:
            before, wait, host = c.wait_shows()
            wait = c.repaints_behind(before, wait)
            c.takes_no_click(host)
            c.give_up(wait, host, before)
            c.scan_reaches_page()
            d.close_program(120)
        except LegFailure as failure:
            d.save_shot(os.path.join(folder, "failure.png"))
            print("{}\n{}".format(failure, d.output_tail()))
            return 1
        finally:
            c.end_hung_host()
        print("passed")
        return 0


if __name__ == "__main__":
    sys.exit(main())

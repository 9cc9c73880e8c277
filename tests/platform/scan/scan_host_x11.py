"""The scanner and camera drivers run in the scan driver host, a process of their own, so nothing they do
holds the program: the real program (the test build) on a private X server, SANE's test backend as its
one scanner, real clicks and keys. A slow scan cancelled two seconds in, then at once "Scanner",
"Einstellungen" or "Kamera": the panel is up as soon as after a press without a cancel before in the same
run, not after the rest of the cancelled scan (the settings dialog, which looks for cameras, no later than
without the cancel), and a scan started from the panel reaches the page. After a scan the program's own process has neither the scanner nor the
camera library mapped. The host killed with SIGKILL in the middle of a scan: a German message, the page as
it was, and the next scan reaches the page. A jammed scanner three times in a row: its message each time,
the page as it was, then a scan that reaches the page.

Usage: scan_host_x11.py <program>"""

import os
import signal
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "desktop"))
from desktop import CLOSE, MAIN_TITLE, NORMAL_MODE, PAGE, PATIENCE, Desktop, LegFailure, skin  # noqa: E402

SCANNER = skin(23, 85)
CAMERA = skin(21, 97)
SETTINGS = skin(48, 186)
PANEL = "Scannen"
TRANSFER = "Scannen …"
SAVE_OFFER = "Speichern unter"
# "Abbrechen" in the save offer, from its top-left corner.
SAVE_CANCEL = (664, 398)
# The settings dialog lies over the main window: the part that shows it, and its "Abbrechen".
SETTINGS_SHOWN = (285, 190, 770, 425)
SETTINGS_CANCEL = (332, 212)
HOST = "vellumcraft-scanhost"
# "Abbrechen" in the transfer window, as parts of its width and height (template 300 x 96, the button
# 80 x 26 at 110, 56).
TRANSFER_CANCEL = (150 / 300, 69 / 96)
# What a panel or dialog may take after a cancel beyond what the same press took without one in the same
# run (both figures are printed): far above what a loaded machine adds from one press to the next (a press
# took 3 to 10 s at a load of 30), and far below the rest of the cancelled slow scan, which a press that
# waited for it would add. Abbrechen closes the transfer window within the same margin.
MARGIN = 20.0
FAST = """number_of_devices 1
geometry_max 20.0
test-picture "Color pattern"
"""
# A 250 mm square at 150 dpi with the backend's delays: some fifty seconds a page, so that a wait for the rest of
# a cancelled scan stands far above the margin.
SLOW = FAST.replace("20.0", "250.0") + """read-limit true
read-limit-size 4096
read-delay true
read-delay-duration 1000000
"""
JAMMED = FAST + 'read-status-code "SANE_STATUS_JAMMED"\n'


class Check:
    def __init__(self, desktop):
        self.d = desktop
        self.conf = os.path.join(desktop.environment["SANE_CONFIG_DIR"], "test.conf")

    def scanner(self, conf):
        """The test backend's settings, which the next host reads when it starts."""
        with open(self.conf, "w") as out:
            out.write(conf)

    def click(self, point):
        """A click that moves the pointer there first: xdotool's synchronous move to where the pointer
        already is waits for a move that never comes."""
        self.d.xdotool("mousemove", "1", "1")
        self.d.click(*point)

    def page(self):
        return self.d.settle(PAGE).crop(PAGE)

    def press(self, button, what, title=PANEL):
        """Clicks the button: the window of the title once it is up, and the seconds since the click."""
        clicked = time.monotonic()
        self.click(button)
        window = self.d.wait_for_dialog(what, title)
        return window, time.monotonic() - clicked

    def panel_at_once(self, button, what, usual, title=PANEL):
        """Clicks the button and returns the window of the title once it is up, failing when it took longer
        than usual, the seconds of a press without a cancel before, by more than the margin."""
        window, took = self.press(button, what, title)
        print("{} came {:.2f} s after the click, {:.2f} s without a cancel".format(what, took, usual))
        if took > usual + MARGIN:
            raise LegFailure("{} came {:.1f} s after the click, {:.1f} s without a cancel".format(
                what, took, usual))
        return window

    def take(self, panel):
        """"Scannen", the panel's default button."""
        self.d.wait_for_keys("the panel to take the keys", panel)
        self.d.key("Return")

    def scan_reaches_page(self, panel):
        """Scans from the shown panel: the save offer comes, is declined, and the page shows the scan."""
        before = self.page()
        self.take(panel)
        offer = self.d.wait_for_dialog("the offer to save the scanned picture", SAVE_OFFER)
        self.d.click_in(offer, *SAVE_CANCEL)
        self.d.wait_until_closed("the save offer to close", offer)
        self.d.wait_for_change("the scanned picture on the page", PAGE, before)

    def scan_and_cancel(self):
        """A slow scan from the scanner button, cancelled in its transfer window two seconds in; the seconds
        its panel took to come, with no cancel before."""
        self.scanner(SLOW)
        panel, usual = self.press(SCANNER, "the scanner's panel")
        self.take(panel)
        transfer = self.d.wait_for_dialog("the transfer window", TRANSFER)
        time.sleep(2)
        self.scanner(FAST)
        clicked = time.monotonic()
        self.d.click(transfer[2] + int(transfer[4] * TRANSFER_CANCEL[0]),
                     transfer[3] + int(transfer[5] * TRANSFER_CANCEL[1]))
        self.d.wait_until_gone("the transfer window to close after Abbrechen", TRANSFER)
        took = time.monotonic() - clicked
        print("the transfer window closed {:.2f} s after Abbrechen".format(took))
        if took > MARGIN:
            raise LegFailure("the transfer window closed {:.1f} s after Abbrechen".format(took))
        return usual

    def hosts(self):
        """The process ids of the program's scan driver hosts."""
        found = []
        for name in os.listdir("/proc"):
            try:
                with open("/proc/{}/stat".format(name)) as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
                if int(fields[1]) == self.d.process.pid and os.path.basename(
                        os.readlink("/proc/{}/exe".format(name))) == HOST:
                    found.append(int(name))
            except (OSError, ValueError, IndexError):
                continue
        return found

    def no_driver_library_in_the_program(self):
        with open("/proc/{}/maps".format(self.d.process.pid)) as maps:
            mapped = [line.split()[-1] for line in maps if "libsane" in line or "libgphoto2" in line]
        if mapped:
            raise LegFailure("the program's process maps " + ", ".join(sorted(set(mapped))))

    def message_then_page_unchanged(self, what, before):
        """A message box over the main window, answered with Return; the page stays as it was."""
        message = self.d.wait_for_dialog(what, MAIN_TITLE)
        self.d.wait_for_keys("the message to take the keys", message)
        self.d.key("Return")
        self.d.wait_until_closed("the message to close", message)
        if self.page().pixels != before.pixels:
            raise LegFailure("the page changed after " + what)


def cancel_then_scanner(c):
    usual = c.scan_and_cancel()
    c.scan_reaches_page(c.panel_at_once(SCANNER, "the scanner's panel after the cancel", usual))
    c.no_driver_library_in_the_program()


def open_settings(c):
    """Opens the settings dialog; the seconds until it showed, and a way to close it again."""
    main = c.d.settle(SETTINGS_SHOWN).crop(SETTINGS_SHOWN)
    clicked = time.monotonic()
    c.click(SETTINGS)
    c.d.wait_for_change("the settings dialog with its source list", SETTINGS_SHOWN, main)
    took = time.monotonic() - clicked

    def close():
        c.click(SETTINGS_CANCEL)
        c.d.wait("the settings dialog to close", lambda: c.d.shot().crop(SETTINGS_SHOWN).pixels == main.pixels)
    return took, close


def cancel_then_settings(c):
    # The dialog looks for cameras, which loads every camera driver: measured without a cancel first, and
    # after the cancel it may take a second more, not the rest of the cancelled scan. The manager it opens
    # stays open for the next scan, whose host thus reads the slow settings already.
    c.scanner(SLOW)
    usual, close = open_settings(c)
    close()
    scanner_usual = c.scan_and_cancel()
    took, close = open_settings(c)
    print("the settings dialog came {:.2f} s after the click, {:.2f} s without a cancel".format(took, usual))
    if took > usual + MARGIN:
        raise LegFailure("the settings dialog came {:.1f} s after the click, {:.1f} s without a cancel".format(
            took, usual))
    close()
    c.scan_reaches_page(c.panel_at_once(SCANNER, "the scanner's panel after the settings", scanner_usual))


def cancel_then_camera(c):
    usual = c.scan_and_cancel()
    # Both buttons take the one configured source: here the scanner.
    c.scan_reaches_page(c.panel_at_once(CAMERA, "the source's panel from the camera button after the cancel",
                                        usual))


def killed_host(c):
    c.scanner(SLOW)
    before = c.page()
    panel, usual = c.press(SCANNER, "the scanner's panel")
    c.take(panel)
    c.d.wait_for_dialog("the transfer window", TRANSFER)
    time.sleep(1)
    hosts = c.hosts()
    if len(hosts) != 1:
        raise LegFailure("{} scan driver hosts run during the scan, not one".format(len(hosts)))
    c.scanner(FAST)
    os.kill(hosts[0], signal.SIGKILL)
    c.message_then_page_unchanged("the message that the scanner's host ended", before)
    c.scan_reaches_page(c.panel_at_once(SCANNER, "the scanner's panel after the killed host", usual))


def jammed_thrice(c):
    c.scanner(JAMMED)
    before = c.page()
    usual = None
    for _ in range(3):
        panel, took = c.press(SCANNER, "the scanner's panel")
        # The first press follows no jam.
        usual = took if usual is None else usual
        c.take(panel)
        c.message_then_page_unchanged("the jammed scanner's message", before)
    c.scanner(FAST)
    c.scan_reaches_page(c.panel_at_once(SCANNER, "the scanner's panel after three jams", usual))


CHECKS = [cancel_then_scanner, cancel_then_settings, cancel_then_camera, killed_host, jammed_thrice]


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder, Desktop(folder, program) as d:
        d.start()
        d.wait_for_main_window(PAGE)
        d.click(*NORMAL_MODE)
        c = Check(d)
        for check in CHECKS:
            try:
                check(c)
            except LegFailure as failure:
                d.save_shot(os.path.join(folder, "failure.png"))
                print("{}: {}\n{}".format(check.__name__, failure, d.output_tail()))
                return 1
            print("{}: passed".format(check.__name__))
        c.click(CLOSE)
        # The scanned page brings the question whether to save it, answered with No.
        question = d.wait("the end or the question whether to save", lambda: d.dialogs(MAIN_TITLE) or not d.running())
        if question is not True:
            d.wait_for_keys("the question to take the keys", question[0])
            d.key("alt+n")
        code = d.wait_for_exit(PATIENCE)
        if code != 0:
            print("the program ended with {}".format(code))
            return 1
        return 0


if __name__ == "__main__":
    sys.exit(main())

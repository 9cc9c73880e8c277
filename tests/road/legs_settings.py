"""Settings kept: the print scale, a default album and the sounds changed in "Einstellungen", the program
closed and started again, and the dialog shows all three as they were set."""

import time

import screen as s
from desktop import LegFailure

# The settings dialog lies over the main window: its print scale field, the default album's list and its
# first line, the sounds' button, OK and "Abbrechen"; the part that shows the three settings.
SETTINGS = s.skin(48, 186)
SCALE = (600, 245)
ALBUM_LIST = (308, 411)
FIRST_ALBUM = (340, 431)
SOUNDS = (672, 205)
OK = (272, 200)
CANCEL = (332, 212)
SHOWN = (285, 190, 770, 425)


def open_settings(d):
    """The dialog's part that shows the settings, and a way to await the dialog's end."""
    main = d.settle(SHOWN).crop(SHOWN)
    d.click(*SETTINGS)
    d.wait_for_change("the settings dialog", SHOWN, main)
    shown = d.settle(SHOWN).crop(SHOWN)

    def wait_for_close():
        d.wait("the settings dialog to close", lambda: d.shot().crop(SHOWN).pixels == main.pixels)
    return shown, wait_for_close


def change_and_restart(road):
    d = road.desktop
    defaults, closed = open_settings(d)
    d.click(*SCALE)
    d.key("ctrl+a")
    d.type("3")
    d.click(*ALBUM_LIST)
    time.sleep(0.5)
    d.click(*FIRST_ALBUM)
    time.sleep(0.5)
    d.click(*SOUNDS)
    d.click(*OK)
    closed()
    chosen, closed = open_settings(d)
    if chosen.pixels == defaults.pixels:
        raise LegFailure("the settings dialog shows the defaults after OK")
    d.click(*CANCEL)
    closed()

    # A changed page brings the question whether to save it, answered with No.
    d.close_program()
    d.start()
    d.wait_for_main_window(s.CANVAS)
    kept, closed = open_settings(d)
    d.click(*CANCEL)
    closed()
    if kept.pixels != chosen.pixels:
        raise LegFailure("after a new start the settings dialog does not show the print scale 3, the default "
                         "album and the sounds off as they were set")


LEGS = [
    ("Einstellungen: print scale, default album and sounds kept over a new start", change_and_restart),
]

"""The send-mail sheet holds the main window: while it is open, clicks on the knob and the mode buttons
and a template tile clicked and dragged onto the canvas change nothing there (the page, the mode and the
open windows stay as they were); then the page goes to the local mail server from the sheet."""

import os

import screen as s
from desktop import LegFailure, start_mail_server
from legs_output import open_mail_sheet, send_and_close
from legs_page import choose
from pictures import changed_outside

SUBJECT = "Die Seite, unverändert"
# A template tile right of the sheet, and the canvas right of the page, where a template dropped on the
# canvas would replace the page.
TEMPLATE_TILE = s.TILES[5]


def inside(point, window):
    return window[2] <= point[0] < window[2] + window[4] and window[3] <= point[1] < window[3] + window[5]


def clicks_under_the_sheet(d, sheet):
    targets = [s.ALBUM, s.SCANNER, s.EDIT_MODE, s.NORMAL_MODE, TEMPLATE_TILE, s.BESIDE_PAGE]
    covered = [target for target in targets if inside(target, sheet)]
    if covered:
        raise LegFailure("the sheet {} covers the places {} the leg clicks".format(sheet[2:], covered))
    for target in targets[:-1]:
        d.click(*target)
    d.drag(TEMPLATE_TILE, s.BESIDE_PAGE)


def mail_sheet_holds_the_main_window(road):
    d = road.desktop
    choose(d, s.CATEGORY_BOX, s.CATEGORY_LINE_TOP, s.TEMPLATES)
    page = d.settle(s.PAGE).crop(s.PAGE)
    maildir = os.path.join(road.folder, "mail-under-sheet")
    server = start_mail_server(maildir)
    try:
        sheet = open_mail_sheet(d)
        windows = [w[0] for w in d.windows()]
        before = d.settle_outside([sheet])
        clicks_under_the_sheet(d, sheet)
        after = d.settle_outside([sheet])
        if [w[0] for w in d.windows()] != windows:
            raise LegFailure("clicks on the main window under the sheet opened or closed windows")
        changed = changed_outside(before, after, d.dialogs())
        if changed:
            raise LegFailure("clicks on the main window under the sheet changed it at {}".format(changed))
        send_and_close(d, sheet, maildir, SUBJECT)
    finally:
        server.terminate()
        server.wait()
    if d.settle(s.PAGE).crop(s.PAGE).pixels != page.pixels:
        raise LegFailure("the page changed under the sheet")


LEGS = [
    ("the send-mail sheet holds the main window; the page mailed from it", mail_sheet_holds_the_main_window),
]

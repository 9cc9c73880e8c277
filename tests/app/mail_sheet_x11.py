"""The send-mail sheet over the real main window, with real clicks and keys on a private X server with no
window manager: mail_sheet_x11.py PROGRAM (the test build, under the sanitizers). The sheet is made
without a parent and belongs to the main window, which takes no input while it runs. So none of these
can happen any more, each tried on a program of its own, which must end with exit code 0:
- a template dragged onto the page under the sheet (and a second internet panel opened), after which the
  sheet mailed a page that was gone: the mail sent before and after the drag carries the same picture;
  the second one is sent with Return in the subject field, which presses "Senden" and keeps the sheet;
- normal mode chosen under the sheet, after which its preview drew a page that was gone;
- the main window closed under the sheet, which left the sheet's loop running in freed windows.
Runs in a private network namespace, where an SMTP server listens on port 25 of its own loopback."""

import email
import email.policy
import glob
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
from desktop import (  # noqa: E402
    CLOSE, EDIT_MODE, INTERNET, MAIN_TITLE, NORMAL_MODE, PAGE, Desktop, LegFailure, enter_private_network,
    start_mail_server)
from pictures import changed_outside  # noqa: E402

SHEET_TITLE = "Seite per E-Mail senden"
MAIL_KEY = (267, 433)
CATEGORY_BOX = (262, 608)
TEMPLATES_LINE = (230, 648)
PHOTO_TILE = (376, 622)
LANDSCAPE_TEMPLATE_TILE = (571, 622)
# The canvas right of the sheet.
CANVAS_BESIDE_SHEET = (810, 300)
# Places in the sheet, from its top-left corner.
MAIL_TO = (289, 54)
MAIL_SUBJECT = (289, 114)
MAIL_SEND = (70, 396)
MAIL_PREVIEW = (178, 396)
MAIL_CLOSE = (430, 443)
PREVIEW_AREA = (30, 80, 440, 330)
# The picture of the category panel's first photo.
FIRST_PHOTO = (346, 602, 406, 642)

SETTINGS = {"Settings": {"SMTPServer": "127.0.0.1", "MailSender": "anna@example.org", "PrintMsg": "0"}}


def open_sheet(d):
    d.click(*INTERNET)
    panel = d.wait_for_dialog("the internet panel")
    d.click(*MAIL_KEY)
    d.wait_until_closed("the internet panel to end", panel)
    return d.wait_for_dialog("the send-mail sheet", SHEET_TITLE)


def main_window_ignores(d, what, act):
    """Acts on the main window under the shown dialogs; nothing may change there, and no window may come
    or go."""
    before_windows = d.windows()
    before = d.settle()
    act()
    time.sleep(1.5)
    after = d.settle()
    if not d.running():
        raise LegFailure(f"the program ended after {what}")
    after_windows = d.windows()
    if [w[0] for w in after_windows] != [w[0] for w in before_windows]:
        raise LegFailure(f"{what} changed the windows: {before_windows} -> {after_windows}")
    changed = changed_outside(before, after, d.dialogs())
    if changed:
        raise LegFailure(f"{what} changed the main window at {changed}")


def attachment_names(maildir):
    names = []
    for path in sorted(glob.glob(os.path.join(maildir, "new", "*")), key=os.path.getmtime):
        with open(path, "rb") as stored:
            message = email.message_from_binary_file(stored, policy=email.policy.default)
        names.extend(part.get_filename() for part in message.iter_attachments())
    return names


def send(d, sheet, maildir, subject, with_return):
    """Fills the sheet and sends, by the button or by Return in the subject field; the sheet must stay."""
    count = len(attachment_names(maildir))
    d.click_in(sheet, *MAIL_TO)
    d.key("ctrl+a")
    d.type("tom@example.org")
    d.click_in(sheet, *MAIL_SUBJECT)
    d.key("ctrl+a")
    d.type(subject)
    if with_return:
        d.key("Return")
    else:
        d.click_in(sheet, *MAIL_SEND)
    d.wait("the message at the mail server", lambda: len(attachment_names(maildir)) > count)
    note = d.wait_for_dialog("the note that the message was sent", MAIN_TITLE)
    d.key("Return")
    d.wait_until_closed("the note to close", note)
    if not d.dialogs(SHEET_TITLE):
        raise LegFailure(f"the sheet closed after sending \"{subject}\"")
    return attachment_names(maildir)[-1]


def template_dragged_under_the_sheet(d, maildir):
    known = [w[0] for w in d.windows()]
    d.click(*CATEGORY_BOX)
    d.wait_for_dialog("the category box's list", known=known)
    d.click(*TEMPLATES_LINE)
    d.settle()
    sheet = open_sheet(d)
    first = send(d, sheet, maildir, "Vorher", with_return=False)
    main_window_ignores(d, "a template dragged onto the page",
                       lambda: d.drag(LANDSCAPE_TEMPLATE_TILE, CANVAS_BESIDE_SHEET))
    main_window_ignores(d, "a click on the internet button", lambda: d.click(*INTERNET))
    second = send(d, sheet, maildir, "Nachher", with_return=True)
    if first != second or not first.endswith(".jpg"):
        raise LegFailure(f"the pictures mailed before and after the drag are named {first!r} and {second!r}")
    d.click_in(sheet, *MAIL_CLOSE)
    d.wait_until_closed("the sheet to close", sheet)


def normal_mode_under_the_sheet(d, maildir):
    d.click(*EDIT_MODE)
    question = d.wait_for_dialog("the question whether to change to edit mode", MAIN_TITLE)
    d.key("Return")
    d.wait_until_closed("the question to close", question)
    d.settle()
    sheet = open_sheet(d)
    main_window_ignores(d, "a click on normal mode", lambda: d.click(*NORMAL_MODE))
    d.click_in(sheet, *MAIL_PREVIEW)
    area = (sheet[2] + PREVIEW_AREA[0], sheet[3] + PREVIEW_AREA[1], sheet[2] + PREVIEW_AREA[2],
            sheet[3] + PREVIEW_AREA[3])
    d.wait("the page in the preview", lambda: d.shot().count(area, (255, 255, 255)) > 1000)
    d.click_in(sheet, *MAIL_CLOSE)
    d.wait_until_closed("the sheet to close", sheet)


def closed_under_the_sheet(d, maildir):
    d.click(*PHOTO_TILE)
    d.settle()
    sheet = open_sheet(d)
    main_window_ignores(d, "a click on the main window's close button", lambda: d.click(*CLOSE))
    d.click_in(sheet, *MAIL_CLOSE)
    d.wait_until_closed("the sheet to close", sheet)


SCENARIOS = [template_dragged_under_the_sheet, normal_mode_under_the_sheet, closed_under_the_sheet]


def main():
    enter_private_network()
    program = os.path.abspath(sys.argv[1])
    failures = []
    for scenario in SCENARIOS:
        with tempfile.TemporaryDirectory() as folder:
            maildir = os.path.join(folder, "mail")
            server = start_mail_server(maildir)
            try:
                with Desktop(folder, program, every_window=True) as d:
                    d.write_settings(SETTINGS)
                    d.start()
                    d.wait_for_main_window(PAGE)
                    d.wait_for_shot("the photos in the category panel",
                                    lambda shot: shot.spread(FIRST_PHOTO) > 8)
                    scenario(d, maildir)
                    # Waits for the end or for the question whether to save, which may come late.
                    d.close_program()
            except LegFailure as failure:
                failures.append(f"{scenario.__name__}: {failure}")
            finally:
                server.terminate()
                server.wait()
    for failure in failures:
        print(failure)
    if not failures:
        print("ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

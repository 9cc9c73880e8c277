"""The page leaves the program: printed to the built-in PDF printer, mailed to a local mail server and
published as a web page. Each result must show the page as the canvas shows it."""

import email
import email.policy
import glob
import os
import re
import subprocess

import screen as s
from desktop import MAIN_TITLE, LegFailure, start_mail_server
from pictures import SAME_PAGE, Picture, block_difference

PDF = "road.pdf"
WEB_PAGE = "road.html"
# The user's own files beside the page: one of them carries the name of the page's first picture, GIF or
# JPEG by the first object's kind; the other is no picture's name and stays as it is.
USERS_FILES = {"road1.gif": b"GIF of the user's", "road1.jpg": b"photo of the user's"}
# The web page's size that the save dialog proposes for an A4 page.
WEB_PAGE_SIZE = (800, 1131)
SENDER, RECIPIENT = "road@example.org", "anna@example.org"
SUBJECT = "Grüße von Anna & Tom"
MAIL_SHEET = "Seite per E-Mail senden"


def page_shown(road):
    road.desktop.click(*s.BLANK_ON_PAGE)
    return road.desktop.settle(s.PAGE).crop(s.PAGE)


def compare_with_page(road, rendering, what, shown=None):
    """Fails where the rendering differs from the page the canvas shows, or from shown, a picture of it."""
    if shown is None:
        shown = page_shown(road)
    difference = block_difference(shown, rendering)
    if difference > SAME_PAGE:
        path = os.path.join(road.results, "{}.ppm".format(what))
        with open(path, "wb") as out:
            out.write("P6 {} {} 255\n".format(rendering.width, rendering.height).encode() + rendering.pixels)
        raise LegFailure("the {} differs from the page on the screen by {} in a block (kept as {})".format(
            what, difference, path))


def print_pdf(road, name, in_print_dialog=None):
    """The page printed to the built-in PDF printer as the file name in the home, which is returned;
    in_print_dialog acts in the print dialog, given as a window, before "Drucken" is clicked."""
    d = road.desktop
    d.click(*s.PRINT)
    hint = d.wait_for_dialog("the hint to put paper in", MAIN_TITLE)
    d.wait_for_keys("the hint to take the keys", hint)
    d.key("Return")
    dialog = d.wait_for_dialog("the print dialog", "Drucken")
    if in_print_dialog:
        in_print_dialog(dialog)
    d.click_in(dialog, *s.PRINT_DIALOG_PRINT)
    save = d.wait_for_dialog("the PDF file's save dialog", "Speichern unter")
    d.wait_for_keys("the save dialog to take the keys", save)
    d.click_in(save, *s.SAVE_FILE_NAME)
    d.key("ctrl+a")
    d.type(name)
    d.key("Return")
    path = os.path.join(d.home, name)
    d.wait("the printed page", lambda: os.path.isfile(path) and not d.dialogs(), 120)
    return path


def print_to_pdf(road):
    d = road.desktop
    path = print_pdf(road, PDF)
    info = d.run_tool(["pdfinfo", path]).decode()
    if not re.search(r"^Pages:\s+1$", info, re.M) or "(A4)" not in info:
        raise LegFailure("the PDF is not one A4 page:\n" + info)
    prefix = os.path.join(road.folder, "printed")
    d.run_tool(["pdftoppm", "-scale-to-x", str(s.PAGE_SIZE[0]), "-scale-to-y", str(s.PAGE_SIZE[1]), "-singlefile",
                path, prefix])
    compare_with_page(road, Picture.of_file(prefix + ".ppm", s.PAGE_SIZE), "printed page")


def open_internet_key(d, key):
    d.click(*s.INTERNET)
    panel = (190, 405, 362, 460)
    d.wait("the internet panel", lambda: d.shot().spread(panel) > 5)
    d.click(*key)


def open_mail_sheet(d):
    open_internet_key(d, (267, 433))
    return d.wait_for_dialog("the send-mail sheet", MAIL_SHEET)


def send_and_close(d, sheet, maildir, subject):
    """Addresses the page to the recipient under the subject, sends it from the open sheet and closes the
    sheet; the one attachment of the one message that reached the server."""
    # A click on the main window under the sheet may have taken the keys; the click on the field gives them
    # back.
    d.click_in(sheet, *s.MAIL_TO)
    d.wait_for_keys("the send-mail sheet to take the keys", sheet)
    d.type(RECIPIENT)
    d.click_in(sheet, *s.MAIL_SUBJECT)
    d.type(subject)
    d.click_in(sheet, *s.MAIL_SEND)
    d.wait("the message at the mail server", lambda: glob.glob(os.path.join(maildir, "new", "*")))
    note = d.wait_for_dialog("the note that the message was sent", MAIN_TITLE)
    d.wait_for_keys("the note to take the keys", note)
    d.key("Return")
    d.wait_until_gone("the note to close", MAIN_TITLE)
    messages = glob.glob(os.path.join(maildir, "new", "*"))
    d.click_in(sheet, *s.MAIL_CLOSE)
    d.wait_until_gone("the send-mail sheet to close", MAIL_SHEET)
    if len(messages) != 1:
        raise LegFailure("{} messages reached the server, not one".format(len(messages)))
    with open(messages[0], "rb") as stored:
        message = email.message_from_binary_file(stored, policy=email.policy.default)
    if message["subject"] != subject:
        raise LegFailure("the subject arrived as {!r}".format(message["subject"]))
    attachments = list(message.iter_attachments())
    if len(attachments) != 1:
        raise LegFailure("the message carries {} attachments, not the page".format(len(attachments)))
    return attachments[0]


def mail(road):
    d = road.desktop
    maildir = os.path.join(road.folder, "mail")
    server = start_mail_server(maildir)
    try:
        sheet = open_mail_sheet(d)
        d.click_in(sheet, *s.MAIL_SETTINGS)
        settings = d.wait_for_dialog("the mail settings", "E-Mail-Einstellungen")
        d.wait_for_keys("the mail settings to take the keys", settings)
        d.type(SENDER)
        d.click_in(settings, *s.MAIL_SERVER)
        d.type("127.0.0.1")
        d.click_in(settings, *s.MAIL_SETTINGS_OK)
        d.wait_until_gone("the mail settings to close", "E-Mail-Einstellungen")
        mailed = send_and_close(d, sheet, maildir, SUBJECT)
    finally:
        server.terminate()
        server.wait()
    attachment = os.path.join(road.folder, "mailed-" + os.path.basename(mailed.get_filename() or "page"))
    with open(attachment, "wb") as out:
        out.write(mailed.get_content())
    compare_with_page(road, Picture.of_file(attachment, s.PAGE_SIZE), "mailed picture")


def web_page(road):
    d = road.desktop
    open_internet_key(d, (232, 433))
    dialog = d.wait_for_dialog("the web page's save dialog", "Speichern unter")
    d.wait_for_keys("the save dialog to take the keys", dialog)
    d.click_in(dialog, *s.WEB_OPEN_AFTER_SAVE)
    d.click_in(dialog, *s.SAVE_FILE_NAME)
    for name, content in USERS_FILES.items():
        with open(os.path.join(d.home, name), "wb") as out:
            out.write(content)
    d.type(WEB_PAGE)
    d.key("Return")
    question = d.wait_for_dialog("the question whether to replace the user's file at a picture's name",
                                 known={dialog[0]})
    d.wait_for_keys("the question to take the keys", question)
    d.key("alt+j")
    path = os.path.join(d.home, WEB_PAGE)
    d.wait("the web page", lambda: os.path.isfile(path) and not d.dialogs())
    with open(path, encoding="utf-8", errors="replace") as page:
        html = page.read()
    placed = re.findall(r'top:\s*(-?\d+);\s*left:\s*(-?\d+);[^>]*>\s*<img src="([^"]+)"', html, re.I)
    if not placed:
        raise LegFailure("the web page places no pictures:\n" + html)
    for name, content in USERS_FILES.items():
        with open(os.path.join(d.home, name), "rb") as kept:
            replaced = kept.read() != content
        if replaced != any(source == name for _, _, source in placed):
            raise LegFailure("the user's {} is {} though it is {} the page's pictures".format(
                name, "replaced" if replaced else "kept", "not one of" if replaced else "one of"))
    command = ["/usr/bin/convert", "-size", "{}x{}".format(*WEB_PAGE_SIZE), "xc:white"]
    for top, left, source in placed:
        picture = os.path.join(d.home, source)
        if not os.path.isfile(picture):
            raise LegFailure("the web page's picture {} is missing".format(source))
        command += [picture, "-geometry", "{:+d}{:+d}".format(int(left), int(top)), "-composite"]
    composed = os.path.join(road.folder, "web-page.ppm")
    subprocess.run(command + ["-resize", "{}x{}!".format(*s.PAGE_SIZE), "-depth", "8", composed], check=True)
    compare_with_page(road, Picture.of_file(composed), "web page")


LEGS = [
    ("print to the built-in PDF printer", print_to_pdf),
    ("mail the page to a server on 127.0.0.1", mail),
    ("publish the page as a web page", web_page),
]

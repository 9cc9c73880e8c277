"""Every modal window the main window opens, over the real program (the test build, under the
sanitizers) on a private X server with no window manager, driven by real clicks and keys:
modal_windows_x11.py PROGRAM. Each window is opened as a user opens it (the knob's labels, the buttons,
the save menu, the canvas's context menu, the internet panel's keys, the album dialog's buttons); while
it shows, real clicks on the main window's mode, internet and print buttons, its knob, its canvas and a
picture command (on the album dialog's buttons for the windows over it) must change nothing: the screen
outside the shown dialogs and the set of windows stay as they were. Then Esc, or the key its buttons
ask for, goes to the window and closes it, and the main window stays. Cancel on the quick print's
"Drucken" ends its job: no file dialog stays, no PDF file is written. Ends with the program closed by
its close button, with exit code 0. The splash and the skinned windows, which their classes draw, must show
more than one colour; with VC_DIALOG_SHOTS set to a folder, their pictures go there under their dialog
templates' names (the pictures of the other templates come from the template sweep,
tests/platform/ui/DialogTemplatesOnScreenTest.cpp)."""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
from desktop import BIBLIOTHEK, CLOSE, EDIT_MODE, INTERNET, NORMAL_MODE, PAGE, Desktop, LegFailure  # noqa: E402
from pictures import changed_outside, moving_blocks  # noqa: E402

ABOUT = (818, 104)
LADEN = (225, 110)
SPEICHERN = (180, 110)
ALBUM = (157, 129)
DATEI = (137, 193)
EFFEKTE = (136, 236)
EINSTELLUNGEN = (160, 270)
DRUCKEN = (221, 286)
PRINT_DISC = (222, 194)
# The picture commands over the canvas.
TWO_COLOURS = (322, 98)
BRIGHTNESS, SATURATION, CONTRAST, SHARPNESS, GAMMA = (442, 98), (472, 98), (502, 98), (532, 98), (562, 98)
MIRROR, MOVE, MERGE, ORIGINAL, TEXT = (622, 98), (652, 98), (682, 98), (712, 98), (737, 98)
CANVAS = (600, 340)
# The picture of the category panel's first photo.
FIRST_PHOTO = (346, 602, 406, 642)
# A place on the page below its picture, where no object lies.
BLANK_ON_PAGE = (700, 480)
# A place on the black band around the skin, where a click does nothing.
AWAY = (40, 740)
# Where the screenshots of a failing window go, when given.
RESULTS = None
# With VC_DIALOG_SHOTS set to a folder, the pictures of the windows drawn by their classes go there.
SHOTS = os.environ.get("VC_DIALOG_SHOTS")
# The windows whose classes draw them or some of their controls, with their templates' names: the
# templates alone show blanks there.
CLASS_DRAWN = {
    "the about box": "100-about",
    "the effects dialog": "102-effects",
    "the resource manager": "112-resource-manager",
    "the album dialog": "156-album",
    "the settings": "232-settings",
    "the two-colour dialog": "332-two-colours",
    "the move pad": "416-move-pad",
    "the brightness panel": "417-tool-panel",
    "the font dialog of a new text": "418-font-properties",
    "the file browser's settings": "6010-browse-settings",
    "the internet panel": "7110-internet-panel",
}
SPLASH_TEMPLATE = "270-splash"
# The middle of the splash's picture, and a band left of it that the splash shows black, the main window's
# skin light and the bare screen in its stipple (the picture is 640 x 400 in the middle of the screen, the
# skin 800 x 600).
SPLASH_MIDDLE, SPLASH_BAND = (412, 324, 612, 444), (130, 300, 180, 500)
TEXT_PLACE = (500, 545)
PHOTO_TILE = (376, 622)
# The internet panel's keys, the save menu's lines and the canvas menu's "Position und Größe".
WEB_KEY, MAIL_KEY = (232, 433), (267, 433)
SAVE_PROJECT, SAVE_WEB_PAGE, EXPORT_PICTURE = (240, 122), (240, 143), (240, 165)
POSITION_LINE = (75, 58)
# The file browser's "Einstellungen …", "Miniaturen" and "Große Symbole" buttons, from its top-left corner.
BROWSER_SETTINGS, THUMBNAILS, LARGE_ICONS = (310, 513), (310, 22), (434, 22)
# The album dialog's buttons and its first tile's information button.
ADD_PHOTOS, FIND, REMOVE = (309, 100), (452, 100), (503, 100)
SORT, NEW_ALBUM, DELETE_ALBUM, PRINT_INDEX, PHOTO_INFO = (568, 100), (627, 100), (684, 100), (734, 100), (312, 308)
FIRST_TILE = (237, 220)

def click(point):
    return lambda d: d.click(*point)


def clicks(*points):
    def act(d):
        for point in points:
            d.click(*point)
            time.sleep(0.5)
    return act


def blank_page_then(*points):
    """A click on the page where no object lies ends every selection; once the page is drawn again, the
    points."""
    def act(d):
        d.click(*BLANK_ON_PAGE)
        d.settle()
        clicks(*points)(d)
    return act


def double_click(point):
    def act(d):
        d.xdotool("mousemove", "--sync", str(point[0]), str(point[1]))
        d.xdotool("click", "--repeat", "2", "--delay", "80", "1")
    return act


def context_menu_line(line):
    def act(d):
        d.click(*CANVAS)
        time.sleep(0.5)
        d.click(*CANVAS, button=3)
        menu = d.wait_for_dialog("the canvas's menu")
        d.click_in(menu, *line)
    return act


# (what, how it opens, its title (a trailing * stands for any end), the keys that close it). A window
# with no way to open follows the one before as it closes.
NORMAL_MODE_WINDOWS = [
    ("the about box", click(ABOUT), "Über Vellumcraft", ["Escape"]),
    ("the settings", click(EINSTELLUNGEN), "vellumcraft", ["Escape"]),
    ("the print hint", click(DRUCKEN), "Vellumcraft", ["Escape"]),
    ("the print dialog", None, "Drucken", ["Escape"]),
    ("the project's open dialog", click(LADEN), "Öffnen", ["Escape"]),
    ("the note that no picture can be saved", click(SPEICHERN), "Vellumcraft", ["Return"]),
    ("the file browser", click(DATEI), "Bilder durchsuchen*", ["Escape"]),
    ("the internet panel", click(INTERNET), "vellumcraft", ["Escape"]),
    ("the send-mail sheet", clicks(INTERNET, MAIL_KEY), "Seite per E-Mail senden", ["Escape"]),
    ("the note that web pages need edit mode", clicks(INTERNET, WEB_KEY), "Vellumcraft", ["Return"]),
    ("the resource manager", click(BIBLIOTHEK), "vellumcraft", ["Escape"]),
    ("the note that texts need edit mode", click(TEXT), "Vellumcraft", ["Return"]),
]

PICTURE_WINDOWS = [
    ("the effects dialog", click(EFFEKTE), "vellumcraft", ["Escape"]),
    ("the two-colour dialog", double_click(TWO_COLOURS), "Zwei Farben", ["Escape"]),
    ("the brightness panel", click(BRIGHTNESS), "vellumcraft", ["Escape"]),
    ("the saturation panel", click(SATURATION), "vellumcraft", ["Escape"]),
    ("the contrast panel", click(CONTRAST), "vellumcraft", ["Escape"]),
    ("the sharpness panel", click(SHARPNESS), "vellumcraft", ["Escape"]),
    ("the gamma panel", click(GAMMA), "vellumcraft", ["Escape"]),
    ("the move pad", click(MOVE), "vellumcraft", ["Escape"]),
    ("the merge's file browser", click(MERGE), "Bilder durchsuchen*", ["Escape"]),
    ("the question whether to go back to the original", click(ORIGINAL), "Vellumcraft", ["alt+n"]),
    ("the project's save dialog", clicks(SPEICHERN, SAVE_PROJECT), "Speichern unter", ["Escape"]),
    ("the web page's save dialog", clicks(SPEICHERN, SAVE_WEB_PAGE), "Speichern unter", ["Escape"]),
    ("the picture's export dialog", clicks(SPEICHERN, EXPORT_PICTURE), "Speichern unter", ["Escape"]),
    ("the quick print's hint", click(PRINT_DISC), "Vellumcraft", ["Escape"]),
    ("the PDF printer's file dialog", None, "Speichern unter", ["Escape"]),
    ("the question whether to save before closing", click(CLOSE), "Vellumcraft", ["Escape"]),
]

ALBUM_WINDOWS = [
    ("the new album's name", click(NEW_ALBUM), "Neues Album", ["Escape"]),
    ("the find dialog", click(FIND), "Foto suchen", ["Escape"]),
    ("the sort dialog", click(SORT), "Album sortieren", ["Escape"]),
    ("the index print dialog", click(PRINT_INDEX), "Album drucken", ["Escape"]),
    ("the photo's information", click(PHOTO_INFO), "Fotoinformationen", ["Escape"]),
    ("the album's file browser", click(ADD_PHOTOS), "Bilder durchsuchen*", ["Escape"]),
    ("the question whether to remove the photo", click(REMOVE), "Vellumcraft", ["Escape"]),
    ("the question whether to delete the album", click(DELETE_ALBUM), "Vellumcraft", ["Escape"]),
]

# The position dialog works on the selected picture; before the others a click on the blank page ends
# every selection, whose markers would move under the window.
SELECTION_WINDOWS = [
    ("the position dialog", context_menu_line(POSITION_LINE), "Position und Größe", ["Escape"]),
]

EDIT_MODE_WINDOWS = [
    ("the font dialog of a new text", blank_page_then(TEXT, TEXT_PLACE), "Schrift", ["Escape"]),
    ("the web page's save dialog", blank_page_then(INTERNET, WEB_KEY), "Speichern unter", ["Escape"]),
    ("the question whether to go back to normal mode", blank_page_then(NORMAL_MODE), "Vellumcraft",
     ["Escape"]),
]


def main_window_targets(mode_button):
    """The places of the main window that a click acts on: a mode button (a question), the internet
    button (its panel), the album's knob label (the album dialog), the print disc (the print hint),
    the canvas (a selection) and the mirror command (the picture)."""
    return [mode_button, INTERNET, ALBUM, PRINT_DISC, CANVAS, MIRROR]


ALBUM_TARGETS = [NEW_ALBUM, SORT, FIRST_TILE]


def one_colour(picture):
    return picture.pixels == picture.pixels[:3] * (picture.width * picture.height)


def keep_picture(picture, template):
    """A window's picture must show more than one colour; with VC_DIALOG_SHOTS set it goes there as the
    template's picture."""
    if one_colour(picture):
        raise LegFailure(f"the picture of {template} is one colour")
    if SHOTS:
        picture.save(os.path.join(SHOTS, template + ".png"))


def showing_splash(shot):
    """The splash's picture in the middle of black, before the main window comes."""
    return shot.mean(SPLASH_BAND) == (0, 0, 0) and shot.spread(SPLASH_MIDDLE) > 8


def inside(point, window):
    return window[2] <= point[0] < window[2] + window[4] and window[3] <= point[1] < window[3] + window[5]


def check(d, what, open_action, title, close_keys, known, targets, selection=False):
    start = time.monotonic()
    try:
        return check_inner(d, what, open_action, title, close_keys, known, targets, selection)
    finally:
        print(f"{time.monotonic() - start:5.1f} s {what}", flush=True)


def check_inner(d, what, open_action, title, close_keys, known, targets, selection):
    """Opens the window (known: the ids of the windows shown before), clicks the targets it leaves
    uncovered, compares, and closes it with its keys."""
    if open_action:
        open_action(d)
    window = d.wait_for_dialog(what, title, known=known)
    # The pointer leaves the button that opened the window, which stops showing its hover.
    d.xdotool("mousemove", "--sync", *map(str, AWAY))
    time.sleep(0.3)
    before_windows = d.windows()
    # What changes without a click (the canvas's markers of a selection, every quarter second) is no
    # sign; the looks come at uneven times so that they do not all catch one phase.
    shown = d.dialogs()
    if what in CLASS_DRAWN:
        x, y, width, height = next(w for w in shown if w[0] == window[0])[2:6]
        box = (x, y, x + width, y + height)
        keep_picture(d.settle(box).crop(box), CLASS_DRAWN[what])
    if selection:
        looks = [d.shot()]
        for pause in (0.05, 0.13, 0.21, 0.09, 0.17):
            time.sleep(pause)
            looks.append(d.shot())
        moving = moving_blocks(looks)
        before = looks[-1]
    else:
        moving = set()
        # The opening button's repaint after the pointer left comes late on a loaded machine: the screen
        # must hold still for a second before it counts as the picture to compare with.
        before = d.settle_outside(shown, grabs=4)
    for target in targets:
        if not any(inside(target, w) for w in shown):
            d.click(*target)
    time.sleep(0.7)
    after = d.shot()
    after_windows = d.windows()
    if [w[0] for w in after_windows] != [w[0] for w in before_windows]:
        raise LegFailure(f"with {what} open, clicks under it changed the windows: {before_windows} -> "
                      f"{after_windows}")
    changed = changed_outside(before, after, d.dialogs(), moving)
    if changed:
        if RESULTS:
            before.save(os.path.join(RESULTS, "before.png"))
            after.save(os.path.join(RESULTS, "after.png"))
        raise LegFailure(f"with {what} open, clicks under it changed the screen at {changed}")
    d.key(*close_keys)
    d.wait_until_closed(f"{what} to close with {close_keys}", window)


def run_group(d, windows, targets, selection=False):
    known = [w[0] for w in d.windows()]
    for what, open_action, title, close_keys in windows:
        check(d, what, open_action, title, close_keys, known, targets, selection)
        if not d.running():
            raise LegFailure(f"the program ended with {what}")


def check_browser_settings(d):
    """The file browser's settings over the browser, whose view buttons it keeps from clicks."""
    d.click(*DATEI)
    browser = d.wait_for_dialog("the file browser", "Bilder durchsuchen*")

    def at(point):
        return browser[2] + point[0], browser[3] + point[1]
    check(d, "the file browser's settings", click(at(BROWSER_SETTINGS)), "Einstellungen der Miniaturansichten",
          ["Escape"], [w[0] for w in d.windows()], [at(THUMBNAILS), at(LARGE_ICONS)])
    d.wait_for_keys("the file browser to take the keys again", browser)
    d.key("Escape")
    d.wait_until_closed("the file browser to close with Escape", browser)


def pdf_files(folder):
    """Every PDF file under the folder, with its bytes."""
    found = {}
    for root, _, names in os.walk(folder):
        for name in names:
            if name.lower().endswith(".pdf"):
                path = os.path.join(root, name)
                with open(path, "rb") as pdf:
                    found[path] = pdf.read()
    return found


def escape_as_it_appears(d, progress):
    d.key("Escape")


def abbrechen_under_the_chooser(d, progress):
    """The PDF file's dialog, which covers "Drucken", moved aside as a window manager moves it for the
    user; then a click on the Abbrechen button of "Drucken" (template 656: the button's middle lies at
    170, 97 of 340 x 130 dialog units)."""
    chooser = d.wait_for_dialog("the PDF printer's file dialog", "Speichern unter")
    d.xdotool("windowmove", "--sync", chooser[0], "0", str(progress[3] + progress[5] + 10))
    d.wait(f"the file dialog to leave {progress}",
           lambda: all(w[3] >= progress[3] + progress[5] for w in d.dialogs("Speichern unter")))
    d.settle()
    d.click(progress[2] + progress[4] * 170 // 340, progress[3] + progress[5] * 97 // 130)


def check_print_cancel(d):
    """Cancel on "Drucken" ends the quick print's job on the PDF printer, whether the file's dialog has
    come yet or not: no dialog stays, no PDF file is written, and once the job has ended the main window
    takes clicks again (the internet button opens its panel)."""
    for what, cancel in (("Escape on Drucken as it appears", escape_as_it_appears),
                         ("Abbrechen on Drucken under the file dialog", abbrechen_under_the_chooser)):
        start = time.monotonic()
        pdfs = pdf_files(d.home)
        known = [w[0] for w in d.windows()]
        d.click(*PRINT_DISC)
        hint = d.wait_for_dialog("the quick print's hint", "Vellumcraft", known=known)
        d.wait_for_keys("the hint to take the keys", hint)
        d.key("Escape")
        progress = d.wait_for_dialog(f"{what}: Drucken", "Drucken", seconds=60, known=known)
        cancel(d, progress)
        d.wait_until_gone(f"{what}: Drucken to close", "Drucken", seconds=60)
        d.wait_until_gone(f"{what}: no file dialog", "Speichern unter", seconds=60)
        d.click(*INTERNET)
        panel = d.wait_for_dialog(f"{what}: the internet panel over the main window", "vellumcraft",
                                  seconds=60, known=known)
        d.wait_for_keys("the internet panel to take the keys", panel)
        d.key("Escape")
        d.wait_until_closed("the internet panel to close", panel)
        if d.dialogs("Speichern unter"):
            raise LegFailure(f"{what}: the PDF file's dialog came after the job had ended")
        if pdf_files(d.home) != pdfs:
            raise LegFailure(f"{what}: a PDF file was written after Cancel")
        print(f"{time.monotonic() - start:5.1f} s {what}", flush=True)


def sweep(d):
    run_group(d, NORMAL_MODE_WINDOWS, main_window_targets(EDIT_MODE))
    check_browser_settings(d)
    d.click(*ALBUM)
    album = d.wait_for_dialog("the album dialog")
    run_group(d, ALBUM_WINDOWS, ALBUM_TARGETS)
    check(d, "the album dialog", None, "vellumcraft", ["Escape"], [w[0] for w in d.windows() if w != album],
          main_window_targets(EDIT_MODE))
    d.click(*PHOTO_TILE)
    d.settle()
    run_group(d, PICTURE_WINDOWS, main_window_targets(EDIT_MODE))
    check_print_cancel(d)
    check(d, "the question whether to change to edit mode", click(EDIT_MODE), "Vellumcraft", ["Return"],
          [w[0] for w in d.windows()], main_window_targets(NORMAL_MODE))
    d.settle()
    run_group(d, SELECTION_WINDOWS, main_window_targets(NORMAL_MODE), selection=True)
    run_group(d, EDIT_MODE_WINDOWS, main_window_targets(NORMAL_MODE))


def main():
    global RESULTS
    program = os.path.abspath(sys.argv[1])
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
    if len(sys.argv) > 2:
        RESULTS = os.path.abspath(sys.argv[2])
        os.makedirs(RESULTS, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        try:
            with Desktop(folder, program, every_window=True) as d:
                d.start()
                keep_picture(d.wait_for_shot("the splash", showing_splash, 120), SPLASH_TEMPLATE)
                d.wait_for_main_window(PAGE, 120)
                d.wait_for_shot("the photos in the category panel", lambda shot: shot.spread(FIRST_PHOTO) > 8)
                sweep(d)
                d.click(*CLOSE)
                question = d.wait_for_dialog("the question whether to save before closing")
                d.key("alt+n")
                d.wait_until_closed("the question to close", question)
                code = d.wait_for_exit(60)
                if code != 0:
                    raise LegFailure(f"the program ended with {code}:\n{d.output_tail()}")
        except LegFailure as failure:
            print(failure)
            return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""A photo from a folder whose name is no UTF-8 (the Latin-1 "M\\xfcll" of a copy from old media) and one of
the same name from its UTF-8 twin "Müll", each added to a new album in the album dialog through the file
browser by real clicks, on the real program (the test build, under the sanitizers) on a private X server with
an empty home. The program is closed with its close button and started again: the category panel's and the
album dialog's tiles show each folder's own photo, and the dialog's OK puts each, the Latin-1 one last, on the
page. Ends with the program closed again, with exit code 0.

Usage: eight_bit_folder_x11.py <program> <results folder>
A failure leaves its screenshot and the program's output in the results folder."""

import os
import shutil
import subprocess
import sys
import tempfile
import types

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "desktop"))
sys.path.insert(0, os.path.join(HERE, "..", "road"))
import legs_album as album  # noqa: E402
import screen as s  # noqa: E402
from desktop import Desktop, LegFailure  # noqa: E402
from legs_page import choose, near  # noqa: E402

# The two folders of the home, by their bytes on disk, each with its photo of one flat colour under the same
# name: an album's entry document stores both folder names as the same bytes, so only the photo's own bytes
# tell the two entries apart.
LATIN1_FOLDER, UTF8_FOLDER = b"M\xfcll", "Müll".encode()
PHOTO = b"obst.jpg"
COLOURS = {LATIN1_FOLDER: (224, 128, 16), UTF8_FOLDER: (16, 48, 224)}
# The file browser, from its top-left corner: the expander of the home ("Persönlicher Ordner"), the lines of
# the home's two folders below it, and the first thumbnail of the shown folder.
HOME_EXPANDER = (39, 38)
FOLDER_LINES = [(97, 56), (97, 74)]
FIRST_THUMBNAIL = (288, 60)
# The new album is the second line of the category panel's album list, after the sample photos.
NEW_ALBUM_LINE = 1
# The red mark of a photo whose file is missing, in the lower right corner of a category panel's tile, from
# the tile's middle.
MISSING_MARK = (28, 25, 36, 33)
# A point of the new user's blank page, which the album dialog covers.
BLANK_PAGE = (593, 340)


def write_photos(home):
    for folder, colour in COLOURS.items():
        os.makedirs(os.path.join(home, folder))
        fill = "xc:rgb({},{},{})".format(*colour).encode()
        subprocess.run([b"/usr/bin/convert", b"-size", b"160x120", fill, os.path.join(home, folder, PHOTO)],
                       check=True, env={**os.environ, "LC_ALL": "C.UTF-8"})


def colour_at(shot, point):
    """The folder whose photo's colour the point shows, or None."""
    return next((folder for folder, colour in COLOURS.items() if near(shot.pixel(*point), colour, 24)), None)


def wears_missing_mark(shot, tile):
    pixels = shot.crop(s.box_around(tile, MISSING_MARK)).pixels
    red = sum(1 for i in range(0, len(pixels), 3) if pixels[i] > 200 and pixels[i + 1] < 60 and pixels[i + 2] < 60)
    return red > len(pixels) // 6


def add_photo_of_line(d, line, added):
    """The album dialog's "Fotos hinzufügen", a click on the line of the home's folder in the browser's tree,
    on the thumbnail it shows and Return; the folder whose photo the browser showed, once the album's tile
    of the same number shows it. The browser opens on the folder of the photo added last (added: the folders
    added so far), so the clicked folder shows once a photo not yet added does."""
    d.click(*album.on_screen(album.ADD_PHOTOS))
    # The browser's title names the folder it opened, the home first, then the folder of the last photo.
    browser = d.wait_for_dialog("the file browser on a folder", "Bilder durchsuchen - *")
    if line == 0:
        d.click_in(browser, *HOME_EXPANDER)
        d.settle()
    d.click_in(browser, *FOLDER_LINES[line])
    thumbnail = (browser[2] + FIRST_THUMBNAIL[0], browser[3] + FIRST_THUMBNAIL[1])
    shot = d.wait_for_shot("the photo of the home's folder {} in the browser".format(line + 1),
                           lambda shot: colour_at(shot, thumbnail) not in [None, *added])
    folder = colour_at(shot, thumbnail)
    d.click(*thumbnail)
    d.key("Return")
    d.wait_until_closed("the file browser to close", browser)
    d.wait_for_shot("the photo of {!r} in the album's tile {}".format(folder, line + 1),
                    lambda shot: colour_at(shot, album.slot_middle(line)) == folder)
    return folder


def put_on_page(d, order, folder):
    """The album dialog, its tiles showing the photos of the folders in order; a click on the folder's tile
    and OK: the page shows its photo."""
    d.click(*s.ALBUM)
    album.wait_for_album_dialog(d)
    try:
        d.wait_for_shot("the album dialog's tiles showing the two photos", lambda shot: [
            colour_at(shot, album.slot_middle(slot)) for slot in range(len(order))] == order, 20)
    except LegFailure:
        shot = d.shot()
        raise LegFailure("after the new start the album dialog's tiles show {}, not the photos of {}".format(
            [shot.pixel(*album.slot_middle(slot)) for slot in range(len(order))], order))
    slot = order.index(folder)
    d.click(*album.slot_middle(slot))
    d.wait_for_shot("the photo of {!r} selected".format(folder), lambda shot: album.selected_slots(
        shot, range(len(order))) == [slot], 10)
    d.click(*album.on_screen(album.TAKE_OVER))
    d.wait_until_gone("the album dialog to close")
    middle = ((s.PAGE[0] + s.PAGE[2]) // 2, (s.PAGE[1] + s.PAGE[3]) // 2)
    try:
        d.wait_for_shot("the photo of {!r} on the page".format(folder),
                        lambda shot: colour_at(shot, middle) == folder, 20)
    except LegFailure:
        raise LegFailure("after OK on the photo of {!r} the page shows {}".format(folder, d.shot().pixel(*middle)))


def added_and_restarted(d):
    write_photos(d.home.encode())
    d.start()
    d.wait_for_main_window(s.CANVAS, 120)
    d.click(*s.ALBUM)
    album.wait_for_album_dialog(d)
    album.new_album(types.SimpleNamespace(desktop=d))
    order = []
    for line in range(len(FOLDER_LINES)):
        order.append(add_photo_of_line(d, line, order))
    if sorted(order) != sorted(COLOURS):
        raise LegFailure("the browser's two folders showed the photos of {}".format(order))
    d.key("Escape")
    d.wait_for_shot("the blank page again", lambda shot: shot.pixel(*BLANK_PAGE) == (255, 255, 255), 10)
    d.close_program()

    d.start()
    d.wait_for_main_window(s.CANVAS, 120)
    choose(d, s.ALBUM_BOX, s.ALBUM_LINE_TOP, NEW_ALBUM_LINE)
    try:
        d.wait_for_shot("the category panel's tiles showing the two photos", lambda shot: [
            colour_at(shot, s.TILES[slot]) for slot in range(len(order))] == order, 20)
    except LegFailure:
        shot = d.shot()
        raise LegFailure("after the new start the category panel's tiles show {}, not the photos of {}".format(
            [shot.pixel(*s.TILES[slot]) for slot in range(len(order))], order))
    shot = d.settle(s.TILE_ROW)
    marked = [folder for slot, folder in enumerate(order) if wears_missing_mark(shot, s.TILES[slot])]
    if marked:
        raise LegFailure("after the new start the photos of {} are marked as missing".format(marked))
    # Each photo from the album dialog's tile onto the page, the Latin-1 one last.
    for folder in sorted(order, key=lambda folder: folder == LATIN1_FOLDER):
        put_on_page(d, order, folder)
    d.close_program()


def main():
    program, results = (os.path.abspath(argument) for argument in sys.argv[1:3])
    shutil.rmtree(results, ignore_errors=True)
    os.makedirs(results)
    with tempfile.TemporaryDirectory(prefix="eight-bit-folder-") as folder, Desktop(folder, program) as d:
        try:
            added_and_restarted(d)
        except LegFailure as failure:
            d.save_shot(os.path.join(results, "failure.png"))
            if d.log:
                shutil.copyfile(d.log, os.path.join(results, "failure.log"))
            print(failure)
            return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

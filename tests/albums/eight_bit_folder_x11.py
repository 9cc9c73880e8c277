"""A photo from a folder whose name is no UTF-8 (the Latin-1 "M\\xfcll" of a copy from old media) and one of
the same name from its UTF-8 twin "Müll", each added to a new album in the album dialog through the file
browser by real clicks, on the real program (the test build, under the sanitizers) on a private X server with
an empty home. Then two photos whose own names are Latin-1 ("b\\xe4r.jpg", "k\\xe4se.jpg" in "M\\xfcll"): the
browser opens on "M\\xfcll" again after the first, which is titled in its information dialog, and the second is
removed with "Fotos entfernen"; the archive holds the title and no trace of the removed photo at once. The
program is closed with its close button and started again: the category panel's and the album dialog's tiles
show each folder's own photo, the removed one no more, the archive still holds the title, and the dialog's OK
puts each obst.jpg, the Latin-1 one last, on the page. Ends with the program closed again, with exit code 0.

Usage: eight_bit_folder_x11.py <program> <results folder>
A failure leaves its screenshot and the program's output in the results folder."""

import os
import shutil
import subprocess
import sys
import tempfile
import types
import zipfile
from xml.etree import ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "desktop"))
sys.path.insert(0, os.path.join(HERE, "..", "road"))
import legs_album as album  # noqa: E402
import screen as s  # noqa: E402
from desktop import Desktop, LegFailure  # noqa: E402
from legs_page import choose, near  # noqa: E402
from screen import in_window  # noqa: E402

# The two folders of the home, by their bytes on disk, each with its photo of one flat colour under the same
# name: an album's entry document stores both folder names as the same bytes, so only the photo's own bytes
# tell the two entries apart.
LATIN1_FOLDER, UTF8_FOLDER = b"M\xfcll", "Müll".encode()
PHOTO = b"obst.jpg"
COLOURS = {LATIN1_FOLDER: (224, 128, 16), UTF8_FOLDER: (16, 48, 224)}
# Two more photos in the Latin-1 folder, their own names Latin-1 too: the first is titled, the second removed.
TITLED, REMOVED = b"b\xe4r.jpg", b"k\xe4se.jpg"
NAMED_COLOURS = {TITLED: (32, 176, 64), REMOVED: (200, 40, 200)}
TITLE = "Bärenfoto"
# The file browser, from its top-left corner: the expander of the home ("Persönlicher Ordner"), the lines of
# the home's two folders below it, and its list of thumbnails.
HOME_EXPANDER = (39, 38)
FOLDER_LINES = [(97, 56), (97, 74)]
THUMBNAILS = (256, 46, 744, 374)
# The album dialog's "Fotos entfernen", from the dialog's corner as album.ADD_PHOTOS.
REMOVE_PHOTOS = (394, 17)
# The new album is the second line of the category panel's album list, after the sample photos.
NEW_ALBUM_LINE = 1
# The red mark of a photo whose file is missing, in the lower right corner of a category panel's tile, from
# the tile's middle.
MISSING_MARK = (28, 25, 36, 33)
# A point of the new user's blank page, which the album dialog covers.
BLANK_PAGE = (593, 340)


def write_photo(path, colour):
    fill = "xc:rgb({},{},{})".format(*colour).encode()
    subprocess.run([b"/usr/bin/convert", b"-size", b"160x120", fill, path], check=True,
                   env={**os.environ, "LC_ALL": "C.UTF-8"})


def write_photos(home):
    for folder, colour in COLOURS.items():
        os.makedirs(os.path.join(home, folder))
        write_photo(os.path.join(home, folder, PHOTO), colour)
    for name, colour in NAMED_COLOURS.items():
        write_photo(os.path.join(home, LATIN1_FOLDER, name), colour)


def colour_at(shot, point, colours=COLOURS):
    """The key of colours (the folder of an obst.jpg by default) whose colour the point shows, or None."""
    return next((key for key, colour in colours.items() if near(shot.pixel(*point), colour, 24)), None)


def thumbnail_of(shot, browser, wanted, colours=COLOURS):
    """A point of the browser's list that shows the photo of one of the wanted keys of colours, and its key;
    None when the list shows none of them."""
    left, top, right, bottom = in_window(browser, THUMBNAILS)
    for y in range(top, bottom, 6):
        for x in range(left, right, 6):
            key = colour_at(shot, (x, y), colours)
            if key in wanted:
                return (x, y), key
    return None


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
    wanted = [folder for folder in COLOURS if folder not in added]
    shot = d.wait_for_shot("the photo of the home's folder {} in the browser".format(line + 1),
                           lambda shot: thumbnail_of(shot, browser, wanted))
    thumbnail, folder = thumbnail_of(shot, browser, wanted)
    d.click(*thumbnail)
    d.key("Return")
    d.wait_until_closed("the file browser to close", browser)
    d.wait_for_shot("the photo of {!r} in the album's tile {}".format(folder, line + 1),
                    lambda shot: colour_at(shot, album.slot_middle(line)) == folder)
    return folder


def add_named_photo(d, name, slot, latin1_line=None):
    """"Fotos hinzufügen" and the photo of that name in the Latin-1 folder, which the browser shows at once
    (it opens on the folder of the photo added last), or after a click on the folder's line."""
    d.click(*album.on_screen(album.ADD_PHOTOS))
    browser = d.wait_for_dialog("the file browser on a folder", "Bilder durchsuchen - *")
    if latin1_line is not None:
        d.click_in(browser, *FOLDER_LINES[latin1_line])
    try:
        shot = d.wait_for_shot("the photo {!r} in the browser".format(name),
                               lambda shot: thumbnail_of(shot, browser, [name], NAMED_COLOURS), 20)
    except LegFailure:
        raise LegFailure("the browser, titled {!r}, does not show the photo {!r} of {!r}{}".format(
            browser[1], name, LATIN1_FOLDER, "" if latin1_line is not None else
            ": it did not open on the folder of the photo added last"))
    d.click(*thumbnail_of(shot, browser, [name], NAMED_COLOURS)[0])
    d.key("Return")
    d.wait_until_closed("the file browser to close", browser)
    d.wait_for_shot("the photo {!r} in the album's tile {}".format(name, slot + 1),
                    lambda shot: colour_at(shot, album.slot_middle(slot), NAMED_COLOURS) == name)


def new_windows(d, known):
    """The titles of the windows other than the main window that are not among the known ones (ids)."""
    return [w[1] for w in d.dialogs() if w[0] not in known]


def title_photo(d, slot, title):
    """The tile's information button, the title typed, OK: no message that the file was not written."""
    known = {w[0] for w in d.dialogs()}
    d.click(*album.on_screen((album.INFO[slot][0] + 8, album.INFO[slot][1] + 8)))
    info = d.wait_for_dialog("the photo's information", "Fotoinformationen")
    d.wait_for_keys("the photo's information to take the keys", info)
    d.click_in(info, *album.INFO_TITLE)
    d.key("ctrl+a")
    d.type(title)
    d.click_in(info, *album.INFO_OK)
    d.wait_until_gone("the photo's information to close", "Fotoinformationen")
    d.settle()
    if new_windows(d, known):
        raise LegFailure("after the title of tile {} the program shows {}".format(slot + 1, new_windows(d, known)))


def remove_photo(d, slot, count):
    """A click on the tile, "Fotos entfernen" and Yes: the tile is gone, the tiles before it stay."""
    d.click(*album.slot_middle(slot))
    d.wait_for_shot("tile {} selected".format(slot + 1), lambda shot: album.selected_slots(
        shot, range(count)) == [slot], 10)
    known = {w[0] for w in d.dialogs()}
    d.click(*album.on_screen(REMOVE_PHOTOS))
    question = d.wait_for_dialog("the question whether to remove the photo", known=known)
    d.wait_for_keys("the question to take the keys", question)
    d.key("Return")
    d.wait_until_closed("the question to close", question)
    d.wait_for_shot("tile {} empty".format(slot + 1), lambda shot: colour_at(
        shot, album.slot_middle(slot), NAMED_COLOURS) is None, 10)
    d.settle()
    if new_windows(d, known):
        raise LegFailure("after the removal of tile {} the program shows {}".format(slot + 1, new_windows(d, known)))


def stored(archive):
    """The titles of the archive's entries in index order and the names of its entries."""
    with zipfile.ZipFile(archive, metadata_encoding="cp850") as zip_file:
        index = ElementTree.fromstring(zip_file.read("index.xml"))
        titles = [ElementTree.fromstring(zip_file.read(item.get("href"))).find("PROPERTIES").get("title")
                  for item in index.iter("OBJECT")]
        return titles, sorted(zip_file.namelist())


def check_stored(archive, when):
    titles, names = stored(archive)
    expected = ["Neues Foto", "Neues Foto", TITLE]
    removed = [name for name in names if name.startswith("käse")]
    if titles != expected or removed or len(names) != 1 + 2 * len(expected):
        raise LegFailure("{} the album's archive lists the titles {} and holds {}, not the titles {} without "
                         "the removed photo".format(when, titles, names, expected))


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
    archive = album.new_album(types.SimpleNamespace(desktop=d))
    order = []
    for line in range(len(FOLDER_LINES)):
        order.append(add_photo_of_line(d, line, order))
    if sorted(order) != sorted(COLOURS):
        raise LegFailure("the browser's two folders showed the photos of {}".format(order))
    # The photos named in Latin-1: the second from the browser as it opens, on the folder of the first.
    add_named_photo(d, TITLED, 2, order.index(LATIN1_FOLDER))
    add_named_photo(d, REMOVED, 3)
    title_photo(d, 2, TITLE)
    remove_photo(d, 3, 4)
    check_stored(archive, "at once")
    d.key("Escape")
    d.wait_for_shot("the blank page again", lambda shot: shot.pixel(*BLANK_PAGE) == (255, 255, 255), 10)
    d.close_program()

    d.start()
    d.wait_for_main_window(s.CANVAS, 120)
    choose(d, s.ALBUM_BOX, s.ALBUM_LINE_TOP, NEW_ALBUM_LINE)
    shown = order + [TITLED, None]
    colours = {**COLOURS, **NAMED_COLOURS}
    try:
        d.wait_for_shot("the category panel's tiles showing the three photos", lambda shot: [
            colour_at(shot, s.TILES[slot], colours) for slot in range(len(shown))] == shown, 20)
    except LegFailure:
        shot = d.shot()
        raise LegFailure("after the new start the category panel's tiles show {}, not the photos of {}".format(
            [shot.pixel(*s.TILES[slot]) for slot in range(len(shown))], shown))
    shot = d.settle(s.TILE_ROW)
    marked = [folder for slot, folder in enumerate(shown[:3]) if wears_missing_mark(shot, s.TILES[slot])]
    if marked:
        raise LegFailure("after the new start the photos of {} are marked as missing".format(marked))
    # Each photo from the album dialog's tile onto the page, the Latin-1 one last.
    for folder in sorted(order, key=lambda folder: folder == LATIN1_FOLDER):
        put_on_page(d, order, folder)
    d.close_program()
    check_stored(archive, "after the new start")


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

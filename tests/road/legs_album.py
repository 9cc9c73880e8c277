"""The album dialog: a new album, ten photos from disk, a long title with umlauts in a photo's information,
the album sorted by date and searched backwards in the descriptions, and a photo taken onto the page and
into the category panel while the panel shows the frames. The dialog covers the skin; each photo is one
flat colour, so a tile's middle tells which photo it shows."""

import glob
import os
import subprocess
import time
import zipfile
from xml.etree import ElementTree

import screen as s
from desktop import LegFailure
from legs_page import choose, near

ALBUM_NAME = "Ausflug zum Bärensee"
# 49 characters, 55 bytes in UTF-8.
LONG_TITLE = "Frühstück am Bärensee über den Wäldern und Hügeln"
# The photos' colours, by the number in their file names "Bild 01.jpg" to "Bild 10.jpg".
COLOURS = [(32, 160, 32), (16, 48, 224), (224, 224, 16), (224, 16, 224), (16, 224, 224), (128, 64, 0),
           (255, 128, 0), (128, 128, 128), (64, 0, 128), (160, 224, 160)]
# The photos by their modification times, oldest first: neither the order of their names nor its reverse.
BY_DATE = [7, 3, 9, 1, 10, 5, 2, 8, 4, 6]
# The long title goes to the first photo, the descriptions searched for to it and to one more.
TITLED = 1
SEARCHED = "Ufer"
DESCRIPTIONS = {1: "Boot am Ufer", 6: "Abends am Ufer", 9: "Gewitter über dem Wald"}

# The dialog's client area on the screen: centred, one pixel lower.
DIALOG = (112, 85)
NEW_ALBUM = (518, 16)
ADD_PHOTOS = (200, 17)
FIND = (343, 17)
SORT = (459, 16)
TAKE_OVER = (747, 25)
# The twelve tile slots of a page and the info button of each.
SLOTS = [(48, 61, 203, 213), (229, 61, 384, 213), (409, 61, 564, 215), (589, 62, 744, 215),
         (48, 244, 203, 397), (230, 244, 385, 396), (409, 245, 564, 399), (589, 245, 744, 398),
         (48, 432, 203, 584), (230, 432, 385, 584), (409, 432, 564, 585), (590, 432, 745, 585)]
INFO = [(192, 215), (371, 215), (553, 215), (735, 215), (189, 400), (371, 400), (553, 400), (732, 400),
        (191, 585), (373, 585), (555, 585), (734, 585)]
# The thumbnail file browser, which opens on the home: the first and the tenth thumbnail of the home's list,
# where "Bild 01.jpg" to "Bild 10.jpg" come before the files of the earlier legs.
FIRST_FILE = (415, 175)
TENTH_FILE = (640, 250)
# Places in the small dialogs, from their top-left corner.
INFO_TITLE = (300, 214)
INFO_DESCRIPTION = (300, 259)
INFO_OK = (452, 309)
SORT_OK = (246, 27)
FIND_NEXT = (342, 25)
FIND_CLOSE = (342, 59)
# The choices clicked in the sort and find dialogs, each a box of button and label from the dialog's
# top-left corner: a user clicks only a choice that is shown.
BY_DATE_CHOICE = ("Datum", (24, 104, 184, 124))
ASCENDING_CHOICE = ("Aufsteigend (A bis Z)", (12, 170, 192, 190))
TITLES_CHOICE = ("Titel", (24, 90, 154, 110))
DESCRIPTIONS_CHOICE = ("Beschreibung", (24, 114, 154, 134))
BACKWARDS_CHOICE = ("Rückwärts", (184, 90, 274, 110))


def on_screen(point):
    return DIALOG[0] + point[0], DIALOG[1] + point[1]


def slot_box(slot):
    left, top, right, bottom = SLOTS[slot]
    return DIALOG[0] + left, DIALOG[1] + top, DIALOG[0] + right, DIALOG[1] + bottom


def slot_middle(slot):
    left, top, right, bottom = slot_box(slot)
    return (left + right) // 2, (top + bottom) // 2


def write_photos(folder):
    """Ten photos of one colour each; their modification times in the order BY_DATE."""
    oldest = time.time() - 30 * 86400
    for number, colour in enumerate(COLOURS, start=1):
        path = os.path.join(folder, "Bild {:02d}.jpg".format(number))
        subprocess.run(["/usr/bin/convert", "-size", "160x120", "xc:rgb({},{},{})".format(*colour), path],
                       check=True)
        stamp = oldest + BY_DATE.index(number) * 3600
        os.utime(path, (stamp, stamp))


def shown_photos(shot, count):
    """The photo numbers the first count tiles show, None for a tile whose colour is none of them."""
    return [next((number for number, colour in enumerate(COLOURS, start=1)
                  if near(shot.pixel(*slot_middle(slot)), colour, 24)), None) for slot in range(count)]


def selected_slots(shot, slots):
    """The slots whose tile wears the selection's red frame along its top edge (the photos are no red)."""
    def framed(slot):
        left, top, right, _ = slot_box(slot)
        band = shot.crop((left, top, right, top + 12))
        pixels = band.pixels
        return sum(1 for i in range(0, len(pixels), 3)
                   if pixels[i] > 180 and pixels[i + 1] < 60 and pixels[i + 2] < 60) > 100
    return [slot for slot in slots if framed(slot)]


def album_archives(road):
    data = road.desktop.environment["XDG_DATA_HOME"]
    return glob.glob(os.path.join(data, "*", "Bilder", "*.zip"))


def stored_album(path):
    """The title of the album and, in the album's order, each entry's file path, title and description."""
    with zipfile.ZipFile(path) as album:
        index = ElementTree.fromstring(album.read("index.xml"))
        entries = []
        for entry in index.iter("OBJECT"):
            properties = ElementTree.fromstring(album.read(entry.get("href"))).find("PROPERTIES")
            entries.append(tuple(properties.get(name) for name in ("url", "title", "description")))
    title = {name.lower(): value for name, value in index.find("PROPERTY").attrib.items()}.get("title")
    return title, entries


def click_choice(d, window, choice):
    """A click on the button of a choice once its label is drawn."""
    label, (left, top, right, bottom) = choice
    box = (window[2] + left, window[3] + top, window[2] + right, window[3] + bottom)
    try:
        d.wait_for_shot("the choice \"{}\" drawn".format(label), lambda shot: shot.ink_box(box))
    except LegFailure:
        raise LegFailure("\"{}\" does not show its choice \"{}\"".format(window[1], label))
    d.click_in(window, left + 10, (top + bottom) // 2)


def wait_for_album_dialog(d):
    return d.wait_for_shot("the album dialog", lambda shot: shot.spread((400, 200, 700, 250)) > 8)


def new_album(road):
    d = road.desktop
    before = set(album_archives(road))
    d.click(*on_screen(NEW_ALBUM))
    asking = d.wait_for_dialog("the dialog that asks for the new album's name", "Neues Album")
    d.wait_for_keys("the name's field to take the keys", asking)
    d.type(ALBUM_NAME)
    d.key("Return")
    d.wait_until_gone("the new album's dialog to close", "Neues Album")
    made = d.wait("the new album's archive", lambda: set(album_archives(road)) - before)
    archive = made.pop()
    if made or stored_album(archive)[0] != ALBUM_NAME:
        raise LegFailure("not one new album archive titled {!r}: {}".format(ALBUM_NAME, made | {archive}))
    return archive


def add_photos(road):
    d = road.desktop
    d.click(*on_screen(ADD_PHOTOS))
    browser = d.wait_for_dialog("the file browser")
    d.wait_for_keys("the file browser to take the keys", browser)
    d.wait_for_shot("the ten photos in the browser", lambda shot: near(shot.pixel(*FIRST_FILE), COLOURS[0]) and near(
        shot.pixel(*TENTH_FILE), COLOURS[9]))
    d.click(*FIRST_FILE)
    d.xdotool("mousemove", "--sync", str(TENTH_FILE[0]), str(TENTH_FILE[1]))
    d.xdotool("keydown", "shift")
    d.xdotool("click", "1")
    d.xdotool("keyup", "shift")
    d.key("Return")
    d.wait_until_gone("the file browser to close")
    shot = d.wait_for_shot("ten tiles", lambda shot: None not in shown_photos(shot, len(COLOURS)))
    if shown_photos(shot, len(COLOURS)) != list(range(1, len(COLOURS) + 1)):
        raise LegFailure("the tiles show the photos {} before sorting".format(shown_photos(shot, len(COLOURS))))


def describe(road, number, title, description):
    """The photo's information dialog from its tile's info button, as the photos stand before sorting."""
    d = road.desktop
    d.click(*on_screen((INFO[number - 1][0] + 8, INFO[number - 1][1] + 8)))
    info = d.wait_for_dialog("the photo's information", "Fotoinformationen")
    d.wait_for_keys("the photo's information to take the keys", info)
    if title:
        d.click_in(info, *INFO_TITLE)
        d.key("ctrl+a")
        d.type(title)
    d.click_in(info, *INFO_DESCRIPTION)
    d.key("ctrl+a")
    d.type(description)
    d.click_in(info, *INFO_OK)
    d.wait_until_gone("the photo's information to close", "Fotoinformationen")


def sort_by_date(road):
    d = road.desktop
    d.click(*on_screen(SORT))
    sort = d.wait_for_dialog("the sort dialog", "Album sortieren")
    click_choice(d, sort, BY_DATE_CHOICE)
    click_choice(d, sort, ASCENDING_CHOICE)
    d.click_in(sort, *SORT_OK)
    d.wait_until_gone("the sort dialog to close", "Album sortieren")
    try:
        d.wait_for_shot("the tiles in date order", lambda shot: shown_photos(shot, len(COLOURS)) == BY_DATE)
    except LegFailure:
        raise LegFailure("after sorting by date the tiles show the photos {}, not {}".format(
            shown_photos(d.shot(), len(COLOURS)), BY_DATE))


def find_backwards(road):
    """Forward twice through the descriptions, then backward once: the first match again."""
    d = road.desktop
    matches = [BY_DATE.index(number) for number in sorted(DESCRIPTIONS, key=BY_DATE.index)
               if SEARCHED in DESCRIPTIONS[number]]
    d.click(*on_screen(FIND))
    find = d.wait_for_dialog("the find dialog", "Foto suchen")
    d.wait_for_keys("the find dialog to take the keys", find)
    d.type(SEARCHED)
    click_choice(d, find, DESCRIPTIONS_CHOICE)
    click_choice(d, find, TITLES_CHOICE)
    for backwards, expected in ((False, matches[0]), (False, matches[1]), (True, matches[0])):
        if backwards:
            click_choice(d, find, BACKWARDS_CHOICE)
        d.click_in(find, *FIND_NEXT)
        try:
            d.wait_for_shot("the found photo selected", lambda shot: selected_slots(
                shot, range(len(COLOURS))) == [expected])
        except LegFailure:
            raise LegFailure("searching {} for {!r} selected the tiles {}, not {}".format(
                "backwards" if backwards else "forwards", SEARCHED, selected_slots(d.shot(), range(len(COLOURS))),
                [expected]))
    d.click_in(find, *FIND_CLOSE)
    d.wait_until_gone("the find dialog to close", "Foto suchen")
    return matches[0]


def album_dialog(road):
    d = road.desktop
    write_photos(d.home)
    choose(d, s.CATEGORY_BOX, s.CATEGORY_LINE_TOP, s.MATS)
    d.click(*s.ALBUM)
    wait_for_album_dialog(d)
    archive = new_album(road)
    add_photos(road)
    for number, description in sorted(DESCRIPTIONS.items()):
        describe(road, number, LONG_TITLE if number == TITLED else None, description)
    sort_by_date(road)
    found = find_backwards(road)

    title, entries = stored_album(archive)
    expected = [(os.path.join(d.home, "Bild {:02d}.jpg".format(number)),
                 LONG_TITLE if number == TITLED else "Neues Foto", DESCRIPTIONS.get(number, ""))
                for number in BY_DATE]
    if (title, entries) != (ALBUM_NAME, expected):
        raise LegFailure("the album's archive holds {!r} with {}, not {!r} with {}".format(
            title, entries, ALBUM_NAME, expected))

    # The found photo is the selected one; OK puts it on the page and shows it in the category panel,
    # whatever category the panel showed.
    d.click(*on_screen(TAKE_OVER))
    d.wait_until_gone("the album dialog to close")
    chosen = COLOURS[BY_DATE[found] - 1]
    middle = ((s.PAGE[0] + s.PAGE[2]) // 2, (s.PAGE[1] + s.PAGE[3]) // 2)
    try:
        d.wait_for_shot("the chosen photo on the page and among the category panel's tiles", lambda shot: near(
            shot.pixel(*middle), chosen, 24) and any(near(shot.pixel(*tile), chosen, 24) for tile in s.TILES))
    except LegFailure:
        shot = d.shot()
        raise LegFailure("after OK the page shows {} and the category panel's tiles {}, not the chosen photo's "
                         "{}".format(shot.pixel(*middle), [shot.pixel(*tile) for tile in s.TILES], chosen))


LEGS = [
    ("Album: a new album sorted by date, searched backwards, a photo taken onto the page", album_dialog),
]

"""The resource manager ("Bibliothek"): twenty photos dragged in from another program onto the album's
object view, the album renamed with F2, an entry deleted with the Delete key; the album's archive and the
category panel show each change. The drag source is a program of its own, moved by xdotool."""

import glob
import os
import subprocess
import time
import zipfile
from xml.etree import ElementTree

import screen as s
from desktop import LegFailure

DROPPED = 20
NEW_NAME = "Sommerfrische am Wörthersee"
# The resource manager's sheet over the main window: the album node under "Bilder" once the kind is
# open, an empty place of the object view, its first entry, the status line and "Schließen".
KIND_EXPANDER = (151, 206)
ALBUM_NODE = (231, 224)
VIEW_EMPTY = (640, 470)
FIRST_ENTRY = (470, 245)
VIEW = (396, 200, 866, 490)
STATUS_LINE = (142, 592, 500, 608)
CLOSE_SHEET = (842, 634)
LIBRARY = s.skin(117, 343)
# The category panel's button to its last page of tiles.
LAST_PAGE = (619, 673)


def write_photos(folder):
    os.makedirs(folder)
    paths = []
    for number in range(1, DROPPED + 1):
        path = os.path.join(folder, "Foto {:02d}.jpg".format(number))
        # A gradient, so that a tile showing it is told from an empty one.
        colour = "rgb({},{},{})".format(number * 12 % 256, 90, 255 - number * 12 % 256)
        subprocess.run(["/usr/bin/convert", "-size", "64x48", "gradient:{}-white".format(colour), path],
                       check=True)
        paths.append(path)
    return paths


def album_archive(road):
    """The archive of the album the category panel shows at the start: the first of the photo kind."""
    data = road.desktop.environment["XDG_DATA_HOME"]
    found = sorted(glob.glob(os.path.join(data, "*", "Bilder", "album0.zip")))
    if len(found) != 1:
        raise LegFailure("the photo album's archive is not where it was: {}".format(found))
    return found[0]


def album_state(archive):
    """The entries the album's index lists, each with its description and thumbnail, and its title."""
    with zipfile.ZipFile(archive) as album:
        names = set(album.namelist())
        index = ElementTree.fromstring(album.read("index.xml"))
    hrefs = [entry.get("href") for entry in index.iter("OBJECT")]
    for href in hrefs:
        if href not in names or href[:-len(".xml")] + ".thumb.bmp" not in names:
            raise LegFailure("the album's entry {} lacks its description or thumbnail".format(href))
    # The program reads the property's names ignoring case, and writes them either way.
    properties = {name.lower(): value for name, value in index.find("PROPERTY").attrib.items()}
    return len(hrefs), properties.get("title")


def drag_in(road, files):
    """The drag source's window, a press on it, the pointer moved in steps onto the object view and
    released; what the source learnt of the drop."""
    d = road.desktop
    source = subprocess.Popen([road.drag_source, *files], env=d.environment, stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True)
    try:
        ready = source.stdout.readline().split()
        if not ready or ready[0] != "ready":
            raise LegFailure("the drag source did not start")
        start = (int(ready[1]), int(ready[2]))
        d.drag(start, VIEW_EMPTY, steps=12)
        answers = []
        while not answers or not answers[-1].startswith("finished"):
            line = source.stdout.readline()
            if not line:
                break
            answers.append(line.strip())
        return answers
    finally:
        source.stdin.close()
        source.wait(timeout=30)


def open_library(road):
    d = road.desktop
    d.click(*LIBRARY)
    d.wait_for_shot("the resource manager", lambda shot: shot.pixel(300, 400) == (255, 255, 255))
    d.click(*KIND_EXPANDER)
    time.sleep(0.5)
    d.click(*ALBUM_NODE)
    d.wait_for_shot("the album's photos in the object view", lambda shot: shot.spread((420, 210, 520, 280)) > 8)


def filled_tiles_on_last_page(road):
    d = road.desktop
    d.click(*LAST_PAGE)
    shot = d.settle((330, 580, 912, 668))
    return sum(1 for tile in s.TILES if shot.spread(s.box_around(tile, s.TILE_PICTURE)) > 2)


def drop_from_another_program(road):
    d = road.desktop
    archive = album_archive(road)
    entries, _ = album_state(archive)
    files = write_photos(os.path.join(road.folder, "dragged"))
    open_library(road)
    answers = drag_in(road, files)
    if "copied" not in answers or "finished 1" not in answers:
        raise LegFailure("the resource manager did not take the drop: the source saw {}".format(answers))
    d.wait("the twenty photos in the album's archive", lambda: album_state(archive)[0] == entries + DROPPED)
    d.click(*CLOSE_SHEET)
    d.wait_for_shot("the main window again", lambda shot: shot.pixel(300, 400) != (255, 255, 255))
    road.album_entries = entries + DROPPED
    filled = filled_tiles_on_last_page(road)
    if filled != road.album_entries % len(s.TILES):
        raise LegFailure("the panel's last page shows {} photos where the album holds {}".format(
            filled, road.album_entries))


def rename_and_delete(road):
    d = road.desktop
    archive = album_archive(road)
    open_library(road)
    d.key("F2")
    status = d.settle(STATUS_LINE).crop(STATUS_LINE)
    d.key("ctrl+a")
    if d.settle(STATUS_LINE).crop(STATUS_LINE).pixels != status.pixels:
        raise LegFailure("Ctrl+A while the album's name is edited changed the selection of entries")
    d.type(NEW_NAME)
    d.key("Return")
    # The last entry is one of the dragged photos (the sample photos lie in the kind's folder and stay):
    # the wheel scrolls the view to its end, where the last row's first thumbnail is the lowest picture
    # in the first column.
    d.xdotool("mousemove", "--sync", str(VIEW_EMPTY[0]), str(VIEW_EMPTY[1]))
    for _ in range(10):
        d.xdotool("click", "5")
    shot = d.settle(VIEW)
    last = next((y for y in range(VIEW[3] - 1, VIEW[1], -1) if shot.pixel(FIRST_ENTRY[0], y) != (255, 255, 255)), None)
    if last is None:
        raise LegFailure("no entry in the object view")
    d.click(FIRST_ENTRY[0], last - 10)
    time.sleep(0.5)
    d.key("Delete")
    question = d.wait_for_dialog("the question whether to delete the entry")
    d.wait_for_keys("the question to take the keys", question)
    d.key("Return")
    d.wait_until_gone("the question to close")
    d.click(*CLOSE_SHEET)
    d.wait_for_shot("the main window again", lambda shot: shot.pixel(300, 400) != (255, 255, 255))
    road.album_entries -= 1
    expected = (road.album_entries, NEW_NAME)
    try:
        d.wait("the album's archive with the new name and one entry fewer", lambda: album_state(archive) == expected)
    except LegFailure:
        raise LegFailure("the album's archive holds {} entries titled {!r}, not {} titled {!r}".format(
            *album_state(archive), *expected))
    filled = filled_tiles_on_last_page(road)
    if filled != road.album_entries % len(s.TILES):
        raise LegFailure("the panel's last page shows {} photos where the album holds {}".format(
            filled, road.album_entries))


LEGS = [
    ("Bibliothek: twenty photos dragged in from another program", drop_from_another_program),
    ("Bibliothek: the album renamed with F2, an entry deleted", rename_and_delete),
]

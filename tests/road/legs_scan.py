"""Scanning with SANE's test backend: two scans in a row onto the page, one into the album, and a slow
scan cancelled with a scan at once after it. The road's own scanner folder names only the test backend; each leg writes its test.conf,
which the backend reads whenever the program opens the scanner."""

import os
import time

import screen as s
from desktop import LegFailure

# What the panel after a cancel may take beyond the press without a cancel before it, and what closing the
# transfer window after Abbrechen may take: far above what a loaded machine adds, far below the rest of the
# cancelled slow scan.
MARGIN = 20.0

FAST = """number_of_devices 1
geometry_max 50.0
test-picture "{}"
"""
# A 250 mm square at 150 dpi with the backend's delays: some fifty seconds a page, so that a wait for the rest of
# a cancelled scan stands far above the margin.
SLOW = FAST.replace("50.0", "250.0").format("Color pattern") + """read-limit true
read-limit-size 4096
read-delay true
read-delay-duration 1000000
"""
SCAN_PANEL = "Scannen"
TRANSFER = "Scannen …"
# "Scannen" in the scanner's panel, from its top-left corner.
PANEL_SCAN = (173, 146)
# "Abbrechen" in the transfer window, as parts of its width and height (template 300 x 96, the button
# 80 x 26 at 110, 56).
TRANSFER_CANCEL = (150 / 300, 69 / 96)
# The album dialog covers the skin; its scanner button and close button, and its ninth tile.
ALBUM_SCANNER = s.skin(240, 16)
ALBUM_CLOSE = s.skin(783, 21)
NINTH_TILE = (165, 520, 310, 665)


def scanner_folder(road):
    return road.desktop.environment["SANE_CONFIG_DIR"]


def set_scanner(road, conf):
    with open(os.path.join(scanner_folder(road), "test.conf"), "w") as out:
        out.write(conf)


def pattern_green(shot, box):
    """The pixels of the colour pattern's pure green inside box; no photo of the road has that green."""
    part = shot.crop(box)
    pixels = part.pixels
    return sum(1 for i in range(0, len(pixels), 3) if pixels[i] < 40 and pixels[i + 1] > 220 and pixels[i + 2] < 40)


def start_scan(road, button):
    """The scanner's panel from the button and its "Scannen" clicked; the panel and the seconds from the
    click on the button until the panel showed."""
    d = road.desktop
    clicked = time.monotonic()
    d.click(*button)
    panel = d.wait_for_dialog("the scanner's panel", SCAN_PANEL)
    took = time.monotonic() - clicked
    d.click_in(panel, *PANEL_SCAN)
    return panel, took


def scan_to_page(road, picture):
    """One scan from the main window; the page once it settled after the scan. The program offers to
    save the scanned picture, which is declined."""
    d = road.desktop
    set_scanner(road, FAST.format(picture))
    before = d.settle(s.PAGE).crop(s.PAGE)
    start_scan(road, s.SCANNER)
    offer = d.wait_for_dialog("the offer to save the scanned picture", "Speichern unter")
    d.click_in(offer, *s.SAVE_CANCEL)
    d.wait_until_gone("the save offer to close")
    d.wait_for_change("the scanned picture on the page", s.PAGE, before)
    return d.settle(s.PAGE)


def two_scans(road):
    select_picture(road, s.UPPER_PICTURE)
    first = scan_to_page(road, "Color pattern")
    if pattern_green(first, s.PAGE) < 200:
        raise LegFailure("the first scan's colour pattern is not on the page")
    second = scan_to_page(road, "Grid")
    if pattern_green(second, s.PAGE) > 20:
        raise LegFailure("the second scan's grid did not take the colour pattern's place")
    road.page_after_scans = unselected_page(road, s.UPPER_PICTURE)


def select_picture(road, picture):
    """In edit mode a scan goes into the selected picture."""
    before = road.desktop.settle(s.PAGE).crop(s.PAGE)
    road.desktop.click(*picture)
    road.desktop.wait_for_change("the picture's selection frame", s.PAGE, before)


def unselected_page(road, picture):
    """The page once a click on the selected picture ended its selection, whose frame blinks."""
    road.desktop.click(*picture)
    return road.desktop.settle(s.PAGE).crop(s.PAGE)


def scan_into_album(road):
    d = road.desktop
    set_scanner(road, FAST.format("Color pattern"))
    d.click(*s.ALBUM)
    d.wait_for_shot("the album dialog", lambda shot: shot.spread((400, 200, 700, 250)) > 8)
    before = d.settle(NINTH_TILE).crop(NINTH_TILE)
    start_scan(road, ALBUM_SCANNER)
    d.wait_for_change("the scanned picture as the album's ninth photo", NINTH_TILE, before)
    shot = d.settle(NINTH_TILE)
    if pattern_green(shot, NINTH_TILE) < 50:
        raise LegFailure("the album's new photo does not show the colour pattern")
    d.click(*ALBUM_CLOSE)
    d.wait_for_shot("the main window again", lambda shot: shot.crop(s.PAGE).pixels == road.page_after_scans.pixels)
    # The category panel shows the album that got the photo, refilled while the dialog was open.
    panel = d.settle(s.TILE_ROW)
    if not all(panel.spread(s.box_around(tile, s.TILE_PICTURE)) > 8 for tile in s.TILES):
        raise LegFailure("after the album dialog the category panel shows empty tiles")


def cancel_slow_scan(road):
    d = road.desktop
    set_scanner(road, SLOW)
    unselected = d.settle(s.PAGE).crop(s.PAGE)
    select_picture(road, s.LOWER_PICTURE)
    _, usual = start_scan(road, s.SCANNER)
    transfer = d.wait_for_dialog("the transfer window", TRANSFER)
    time.sleep(1)
    clicked = time.monotonic()
    d.click(transfer[2] + int(transfer[4] * TRANSFER_CANCEL[0]), transfer[3] + int(transfer[5] * TRANSFER_CANCEL[1]))
    d.wait_until_gone("the transfer window to close after Abbrechen", TRANSFER)
    if time.monotonic() - clicked > MARGIN:
        raise LegFailure("the transfer window closed {:.1f} s after Abbrechen".format(time.monotonic() - clicked))
    # The cancelled scan holds nothing up: the next one's panel comes at once and its picture lands.
    set_scanner(road, FAST.format("Color pattern"))
    before = d.settle(s.PAGE).crop(s.PAGE)
    clicked = time.monotonic()
    d.click(*s.SCANNER)
    panel = d.wait_for_dialog("the scanner's panel after the cancel", SCAN_PANEL)
    took = time.monotonic() - clicked
    if took > usual + MARGIN:
        raise LegFailure("the scanner's panel came {:.1f} s after the click after the cancel, {:.1f} s without a "
                         "cancel before".format(took, usual))
    d.click_in(panel, *PANEL_SCAN)
    offer = d.wait_for_dialog("the offer to save the scanned picture", "Speichern unter")
    d.click_in(offer, *s.SAVE_CANCEL)
    d.wait_until_gone("the save offer to close")
    d.wait_for_change("the scan after the cancel on the page", s.PAGE, before)
    # Undone, and the picture's selection ended: the page is as the leg found it.
    landed = d.settle(s.PAGE).crop(s.PAGE)
    d.click(*s.UNDO)
    d.wait_for_change("the scan undone", s.PAGE, landed)
    page = unselected_page(road, s.LOWER_PICTURE)
    if page.pixels != unselected.pixels:
        raise LegFailure("undoing the scan after the cancel did not give the page back")


LEGS = [
    ("Scanner: two scans in a row onto the page", two_scans),
    ("Album: a scan into the album", scan_into_album),
    ("Scanner: a slow scan cancelled, and a scan at once after it", cancel_slow_scan),
]

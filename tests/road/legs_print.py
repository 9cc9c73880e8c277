"""Landscape pages printed to the built-in PDF printer. A page once as it comes and once with the printer
calibrated in the print dialog: the calibrated print is the same picture moved on the sheet by what the
calibration says, an X error across the sheet and a Y error along it, as on the portrait calibration
page. A card whose clipart is taller than wide, in normal mode: the sheet has the shape of the page on the
canvas and, read back by pdftoppm, shows what the canvas shows."""

import os
import re

import screen as s
from desktop import MAIN_TITLE, LegFailure
from legs_output import compare_with_page, print_pdf
from legs_page import choose
from legs_settings import OK, SCALE, open_settings
from pictures import Picture

# "A4 quer – ein Bild", the second tile of the templates' first album: one picture 15 mm from the edges.
SINGLE_PICTURES = 0
LANDSCAPE_TILE = s.TILES[1]
# "Einladung A5 quer", the third tile of the templates' cards: a page 2100 units wide with two frames and
# balloons 320 units wide and 392 tall at the right.
CARDS = 2
INVITATION_TILE = s.TILES[2]
CARD_WIDTH = 2100
BALLOONS = (1400, 940, 1720, 1332)
# Where a landscape page shows white and a portrait page the canvas around it.
LEFT_OF_PORTRAIT_PAGE = (320, 300)
# Where the calibration page's marks were measured, in millimetres from the left and the top edge, as a
# user types them; the marks' nominal place is 50 mm.
MEASURED = ("51,0", "49,0")
MEASURED_MM = (51.0, 49.0)
NOMINAL_MM = 50.0
# The built-in PDF printer prints at 300 dpi unless told otherwise; the PDF is read at the same resolution,
# so that a printer dot is a pixel. It turns landscape pages as a PPD's default does: the page's top edge
# along the sheet's left edge.
DPI = 300
# The calibration dialog from the print dialog, and its fields and OK, from its top-left corner.
CALIBRATE = (220, 245)
FROM_LEFT = (240, 132)
FROM_TOP = (240, 164)
CALIBRATION_OK = (274, 219)
# A picture's edge may fall between two pixels.
TOLERANCE = 1


def sheet_shift(measured):
    """The calibration's move in printer dots along the axis the mark was measured on, as the renderer
    works it out: the mark's error in dots, plus a half truncated towards zero, plus 2 dots, against the
    axis."""
    dots_per_mm = DPI / 25.4
    return -(int((measured - NOMINAL_MM) * dots_per_mm + 0.5) + 2)


def expected_move():
    """The move of the print on the landscape PDF page, in pixels right and down: across the sheet is
    down the page, along the sheet is to the page's left."""
    across, along = (sheet_shift(mark) for mark in MEASURED_MM)
    return -along, across


def ink_box(road, pdf):
    """The box around everything printed on the PDF's page, in pixels, and the page's size."""
    d = road.desktop
    info = d.run_tool(["pdfinfo", pdf]).decode()
    if not re.search(r"^Pages:\s+1$", info, re.M) or "(A4)" not in info:
        raise LegFailure("the PDF is not one A4 page:\n" + info)
    gray = d.run_tool(["pdftoppm", "-r", str(DPI), "-gray", pdf])
    header = re.match(rb"P5\s+(\d+)\s+(\d+)\s+255\s", gray)
    width, height = int(header.group(1)), int(header.group(2))
    pixels = gray[header.end():]
    light = bytes(range(250, 256))
    rows = [(y, pixels[y * width:(y + 1) * width]) for y in range(height)]
    inked = [(y, width - len(row.lstrip(light)), len(row.rstrip(light))) for y, row in rows if row.strip(light)]
    if not inked:
        raise LegFailure("{} is blank".format(pdf))
    box = (min(left for _, left, _ in inked), inked[0][0], max(right for _, _, right in inked), inked[-1][0] + 1)
    return box, (width, height)


def calibrate(road):
    def in_print_dialog(dialog):
        d = road.desktop
        d.click_in(dialog, *CALIBRATE)
        calibration = d.wait_for_dialog("the calibration dialog", "Drucker kalibrieren")
        d.wait_for_keys("the calibration dialog to take the keys", calibration)
        for field, value in zip((FROM_LEFT, FROM_TOP), MEASURED):
            d.click_in(calibration, *field)
            d.key("ctrl+a")
            d.type(value)
        d.click_in(calibration, *CALIBRATION_OK)
        d.wait_until_gone("the calibration dialog to close", "Drucker kalibrieren")
    return in_print_dialog


def calibrated_landscape_print(road):
    d = road.desktop
    choose(d, s.CATEGORY_BOX, s.CATEGORY_LINE_TOP, s.TEMPLATES)
    choose(d, s.ALBUM_BOX, s.ALBUM_LINE_TOP, SINGLE_PICTURES)
    d.click(*LANDSCAPE_TILE)
    d.wait_for_shot("the landscape page", lambda shot: shot.pixel(*LEFT_OF_PORTRAIT_PAGE) == (255, 255, 255))
    plain, plain_sheet = ink_box(road, print_pdf(road, "quer.pdf"))
    if plain_sheet[0] <= plain_sheet[1]:
        raise LegFailure("the landscape page printed on a PDF page of {} x {} pixels".format(*plain_sheet))
    moved, moved_sheet = ink_box(road, print_pdf(road, "quer-kalibriert.pdf", calibrate(road)))
    dx, dy = expected_move()
    expected = (plain[0] + dx, plain[1] + dy, plain[2] + dx, plain[3] + dy)
    if moved_sheet != plain_sheet or any(abs(a - b) > TOLERANCE for a, b in zip(moved, expected)):
        raise LegFailure("calibrated to {} / {} mm the picture lies at {} on a page of {}; uncalibrated at {} "
                         "on {}, so calibrated it belongs at {}".format(*MEASURED, moved, moved_sheet, plain,
                                                                       plain_sheet, expected))


def page_on_canvas(shot):
    """The box around the white pixels of the canvas: the page, which lies white on the canvas's
    background."""
    white = b"\xff\xff\xff"
    left, top, right, bottom = s.CANVAS
    rows = []
    for y in range(top, bottom):
        row = shot.crop((left, y, right, y + 1)).pixels
        columns = [x // 3 for x in range(0, len(row), 3) if row[x:x + 3] == white]
        if columns:
            rows.append((y, left + columns[0], left + columns[-1] + 1))
    if not rows:
        raise LegFailure("the canvas shows no white page")
    return min(row[1] for row in rows), rows[0][0], max(row[2] for row in rows), rows[-1][0] + 1


def to_normal_mode(d):
    """Normal mode; an edit page is dropped unsaved."""
    d.click(*s.NORMAL_MODE)
    d.settle()
    question = d.dialogs(MAIN_TITLE)
    if question:
        d.wait_for_keys("the question whether to save the edit page to take the keys", question[0])
        d.key("alt+n")
        d.wait_until_gone("the question to close", MAIN_TITLE)


def unscaled_print(d):
    """The print scale back at 0, where the settings leg raised it: a raised scale enlarges the print on
    purpose."""
    _, closed = open_settings(d)
    d.click(*SCALE)
    d.key("ctrl+a")
    d.type("0")
    d.click(*OK)
    closed()


def landscape_card_with_clipart(road):
    """The photo the album leg took onto the page, in the frames of a landscape card with a clipart taller
    than wide, printed in normal mode as the canvas shows it."""
    d = road.desktop
    to_normal_mode(d)
    unscaled_print(d)
    choose(d, s.CATEGORY_BOX, s.CATEGORY_LINE_TOP, s.TEMPLATES)
    choose(d, s.ALBUM_BOX, s.ALBUM_LINE_TOP, CARDS)
    before = d.settle(s.CANVAS).crop(s.CANVAS)
    d.click(*INVITATION_TILE)
    d.wait_for_change("the invitation card", s.CANVAS, before)
    shot = d.settle(s.CANVAS)
    page = page_on_canvas(shot)
    shown = shot.crop(page)
    if shown.width <= shown.height:
        raise LegFailure("the invitation card shows as a page of {} x {}, not across".format(
            shown.width, shown.height))
    balloons = tuple(round(value * shown.width / CARD_WIDTH) for value in BALLOONS)
    if shown.spread(balloons) < 8:
        raise LegFailure("the card shows no balloons at {} on its page of {} x {}".format(
            balloons, shown.width, shown.height))
    pdf = print_pdf(road, "einladung.pdf")
    sheet = d.run_tool(["pdfinfo", pdf]).decode()
    size = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", sheet, re.M)
    if not re.search(r"^Pages:\s+1$", sheet, re.M) or not size:
        raise LegFailure("the PDF is not one page:\n" + sheet)
    width, height = float(size.group(1)), float(size.group(2))
    # The PDF writer gives the sheet whole points: one of them at the canvas's scale comes on top of a pixel.
    tolerance = 1 + shown.height / height
    if abs(height * shown.width / width - shown.height) > tolerance:
        raise LegFailure("the card printed on a sheet of {} x {} points, not of the shape of its page on the "
                         "canvas, {} x {} pixels".format(width, height, shown.width, shown.height))
    prefix = os.path.join(road.folder, "einladung")
    d.run_tool(["pdftoppm", "-scale-to-x", str(shown.width), "-scale-to-y", str(shown.height), "-singlefile", pdf,
                prefix])
    compare_with_page(road, Picture.of_file(prefix + ".ppm"), "printed card", shown)


# The card comes first: the calibration stays set and moves every later print.
LEGS = [
    ("Drucken: a landscape card with a clipart taller than wide, as the canvas shows it", landscape_card_with_clipart),
    ("Drucken: a landscape page on a calibrated printer", calibrated_landscape_print),
]

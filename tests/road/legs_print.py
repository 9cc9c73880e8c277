"""A landscape page printed to the built-in PDF printer, once as it comes and once with the printer
calibrated in the print dialog: the calibrated print is the same picture moved on the sheet by what the
calibration says, an X error across the sheet and a Y error along it, as on the portrait calibration
page."""

import re

import screen as s
from desktop import LegFailure
from legs_output import print_pdf
from legs_page import choose

# "A4 quer – ein Bild", the second tile of the templates' first album: one picture 15 mm from the edges.
SINGLE_PICTURES = 0
LANDSCAPE_TILE = s.TILES[1]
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


LEGS = [
    ("Drucken: a landscape page on a calibrated printer", calibrated_landscape_print),
]

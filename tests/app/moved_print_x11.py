"""A photo moved with the move pad prints where the canvas shows it: the real program (the test build) on a
private X server with an empty home, the first sample photo taken onto the default A4 page, the move pad
opened by its button, 15 typed into its pixel step, its down key clicked twice and the pad closed with its
OK. The page printed through the print dialog to the built-in PDF printer and read back by pdftoppm at the
size of the page on the canvas differs from the canvas by no more than the road's block difference.

Usage: moved_print_x11.py <program> <results folder>"""

import os
import sys
import types

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "desktop"))
sys.path.insert(0, os.path.join(here, "..", "road"))
from desktop import PAGE, LegFailure, run_check, skin  # noqa: E402
from legs_output import compare_with_page, print_pdf  # noqa: E402
from pictures import Picture, block_difference  # noqa: E402

# The first photo of the shipped album in the category panel, wider than tall: a click puts it on the page.
FIRST_PHOTO = (377, 622)
MOVE_PAD_BUTTON = skin(540, 14)
# The pad is 142 pixels wide and 206 high; from its top-left corner, the pixel step's field, the down key
# and the OK.
PAD_SIZE = (142, 206)
PIXEL_STEP = (110, 50)
DOWN_KEY = (48, 76)
PAD_OK = (73, 190)
STEP = 15
PRESSES = 2
# The page's middle column, where the photo's top edge is found.
MIDDLE = (PAGE[2] - PAGE[0]) // 2


def photo_top(page):
    """The first row of the page's middle column that is not white: the photo's top edge."""
    for y in range(page.height):
        if sum(page.pixel(MIDDLE, y)) < 3 * 240:
            return y
    raise LegFailure("the page shows no photo")


def press_pad_keys(d):
    """The pad opened, its pixel step typed, its down key clicked and the pad closed."""
    d.click(*MOVE_PAD_BUTTON)
    pad = d.wait("the move pad", lambda: next((w for w in d.dialogs() if (w[4], w[5]) == PAD_SIZE), None))
    d.click_in(pad, *PIXEL_STEP)
    d.wait_for_keys("the pixel step to take the keys", pad)
    d.key("ctrl+a")
    d.type(str(STEP))
    for _ in range(PRESSES):
        # The step field hands over its number as the pointer leaves it for the key.
        shown = d.settle(PAGE).crop(PAGE)
        d.click_in(pad, *DOWN_KEY)
        d.wait_for_change("the photo to move down", PAGE, shown)
    d.click_in(pad, *PAD_OK)
    d.wait_until_closed("the move pad to close", pad)


def move_down(d):
    """The photo moved down by the pad; the page as the canvas then shows it."""
    before = d.settle(PAGE).crop(PAGE)
    # The pad has no title of its own.
    d.every_window = True
    try:
        press_pad_keys(d)
    finally:
        d.every_window = False
    after = d.settle(PAGE).crop(PAGE)
    moved = photo_top(after) - photo_top(before)
    # The page on the screen is the canvas's own, so the photo moves by whole steps.
    if moved != STEP * PRESSES:
        raise LegFailure("the photo moved down by {} pixels on the canvas, not {}".format(moved, STEP * PRESSES))
    return after


def check(d, road):
    d.start()
    blank = d.wait_for_main_window(PAGE, 120).crop(PAGE)
    d.click(*FIRST_PHOTO)
    d.wait_for_change("the photo on the page", PAGE, blank)
    shown = move_down(d)
    pdf = print_pdf(road, "verschoben.pdf")
    prefix = os.path.join(road.folder, "verschoben")
    d.run_tool(["pdftoppm", "-scale-to-x", str(shown.width), "-scale-to-y", str(shown.height), "-singlefile", pdf,
                prefix])
    printed = Picture.of_file(prefix + ".ppm")
    compare_with_page(road, printed, "printed moved photo", shown)
    print("block difference of print and canvas: {}".format(block_difference(shown, printed)))
    d.close_program()


def main():
    program, results = (os.path.abspath(argument) for argument in sys.argv[1:3])
    return run_check("moved-print-", program, results, lambda d, folder: check(
        d, types.SimpleNamespace(desktop=d, folder=folder, results=results)))


if __name__ == "__main__":
    sys.exit(main())

"""Closing with a changed page saves it as a project, and the project opens again as it was."""

import os

import screen as s
from desktop import MAIN_TITLE, PATIENCE, LegFailure

PROJECT = "road.qzp"
# The dashes around a selected object.
SELECTION_RED = (255, 0, 0)


def close_and_save(road):
    d = road.desktop
    # A click on the selected text ends its selection; the reopened page has none.
    left, top, right, bottom = road.text_box
    d.click((left + right) // 2, (top + bottom) // 2)
    shot = d.settle(s.CANVAS)
    frame = (left - 4, top - 4, right + 4, bottom + 4)
    if any(shot.pixel(x, y) == SELECTION_RED for x in range(frame[0], frame[2]) for y in range(frame[1], frame[3])):
        raise LegFailure("a click on the selected text did not end its selection")
    road.canvas_before_close = shot.crop(s.CANVAS)
    d.click(*s.CLOSE)
    question = d.wait_for_dialog("the question whether to save the changed project", MAIN_TITLE)
    d.wait_for_keys("the question to take the keys", question)
    d.key("alt+j")
    save = d.wait_for_dialog("the save dialog", "Speichern unter")
    d.wait_for_keys("the save dialog to take the keys", save)
    d.click_in(save, *s.SAVE_FILE_NAME)
    d.type(PROJECT)
    d.key("Return")
    code = d.wait_for_exit(PATIENCE)
    if code != 0:
        raise LegFailure("the program ended with exit code {}".format(code))
    if not os.path.isfile(os.path.join(d.home, PROJECT)):
        found = [os.path.join(top, name) for top, _, names in os.walk(road.folder) for name in names
                 if name.endswith(".qzp")]
        raise LegFailure("{} is not in the home; projects saved: {}".format(PROJECT, found))


def open_again(road):
    d = road.desktop
    d.start(os.path.join(d.home, PROJECT))
    d.wait_for_main_window(s.CANVAS)
    # The page's pictures load one after another; on a slow machine the canvas can stand still between two
    # of them, so the page is awaited rather than taken at its first still moment.
    expected = road.canvas_before_close.pixels
    try:
        d.wait_for_shot("the page as it was before closing",
                        lambda shot: shot.crop(s.CANVAS).pixels == expected)
    except LegFailure:
        canvas = d.settle(s.CANVAS).crop(s.CANVAS)
        for name, picture in (("before-close", road.canvas_before_close), ("reopened", canvas)):
            with open(os.path.join(road.results, "leg-7-{}.ppm".format(name)), "wb") as out:
                out.write("P6 {} {} 255\n".format(picture.width, picture.height).encode() + picture.pixels)
        raise LegFailure("the reopened page differs from the page before closing")


LEGS = [
    ("close with the close button, save as {}".format(PROJECT), close_and_save),
    ("open {} again: the same page".format(PROJECT), open_again),
]

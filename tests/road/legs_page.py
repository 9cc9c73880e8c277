"""The road's first legs: the start, a photo from disk, by its thumbnail and by names typed into the
browser, the adjustment panels' bars pressed, an effect and its undo, a collage with a mat and a text, and
copying that text."""

import os
import shutil
import subprocess

import screen as s
from desktop import MAIN_TITLE, LegFailure
from pictures import SAME_PAGE, block_difference, distance, words

# The two photos the new user has: halves of flat colours, so that a glance at a pixel tells them apart.
BEACH = ("strand.jpg", "600x400", "#d02020", "#2040d0", "+300+0", "300x400")
FOREST = ("wald.jpg", "400x600", "#20a040", "#e0c020", "+0+300", "400x300")
RED, BLUE = (208, 32, 32), (32, 64, 208)
GREEN = (32, 160, 64)
TEXT = "Anna & Tom"
TEXT_CLICK = (500, 533)
# Between two letters of the 28-point text on the page there are at most two blank columns, a space is
# four or more.
LETTER_GAP = 3


def near(colour, expected, tolerance=40):
    return distance(colour, expected) <= tolerance


def make_photos(home):
    for name, size, first, second, place, half in (BEACH, FOREST):
        subprocess.run(["/usr/bin/convert", "-size", size, "xc:" + first, "(", "-size", half, "xc:" + second,
                        ")", "-geometry", place, "-composite", "-quality", "95", os.path.join(home, name)],
                       check=True)


def splash_shows(shot):
    # Black around the splash picture where the skin would be, the picture's teal in its corner.
    corner = shot.pixel(202, 194)
    return shot.pixel(150, 300) == (0, 0, 0) and corner[1] > 120 and corner[0] < corner[2] < corner[1]


def start(road):
    make_photos(road.desktop.home)
    road.desktop.start()
    road.desktop.wait("the splash", lambda: splash_shows(road.desktop.shot()))
    shot, mains = road.desktop.wait("the main window after the splash", road.desktop.main_window_shows)
    titles = [w[1] for w in mains]
    if titles != [MAIN_TITLE]:
        raise LegFailure("the main window is titled {}".format(titles))
    shot = road.desktop.wait_for_shot("the sample photos in the category panel", lambda shot: all(
        shot.spread(s.box_around(tile, s.TILE_PICTURE)) > 8 for tile in s.TILES))
    if shot.pixel(593, 340) != (255, 255, 255):
        raise LegFailure("the page in the middle is not a blank white page: {}".format(shot.pixel(593, 340)))


def photo_from_disk(road):
    d = road.desktop
    d.click(*s.DISK)
    # The browser's title names the folder it shows.
    browser = d.wait("the file browser on the home with the photos", lambda: next(
        (w for w in d.dialogs() if w[1] == "Bilder durchsuchen - " + d.home), None))
    d.wait_for_keys("the file browser to take the keys", browser)
    d.wait_for_shot("the two thumbnails", lambda shot: near(shot.pixel(407, 172), RED) and near(
        shot.pixel(489, 165), (32, 160, 64)))
    d.click(415, 172)
    d.key("Return")
    d.wait_until_gone("the file browser to close")
    d.wait_for_shot("the photo on the page", lambda shot: near(shot.pixel(500, 300), RED) and near(
        shot.pixel(650, 300), BLUE))
    road.page_with_photo = d.settle(s.PAGE).crop(s.PAGE)


def open_by_typed_name(d, typed, shown_folder):
    """The file browser from the disk button, on the folder it should show; the name typed into its
    file-name field and Return."""
    d.click(*s.DISK)
    title = "Bilder durchsuchen - " + shown_folder
    browser = d.wait("the file browser on " + shown_folder, lambda: next(
        (w for w in d.dialogs() if w[1] == title), None))
    d.click_in(browser, *s.BROWSER_FILE_NAME)
    d.wait_for_keys("the file-name field to take the keys", browser)
    d.type(typed)
    d.key("Return")
    d.wait_until_gone("the file browser to close", title)


def photos_by_typed_names(road):
    """A name typed into the browser opens what a click on its thumbnail opens: a whole path elsewhere (the
    next browser shows its folder), a bare name in the shown folder; a name of nothing and a folder get
    the message that the file cannot be opened. The last, the home's photo by its whole path, puts back
    the page and the home as the browser's folder."""
    d = road.desktop
    elsewhere = os.path.join(road.folder, "anderswo")
    os.makedirs(elsewhere)
    shutil.copy(os.path.join(d.home, FOREST[0]), elsewhere)
    cases = [
        (os.path.join(elsewhere, FOREST[0]), d.home, GREEN),
        (os.path.join(elsewhere, "fehlt.jpg"), elsewhere, None),
        (FOREST[0], elsewhere, GREEN),
        (d.home, elsewhere, None),
        (os.path.join(d.home, BEACH[0]), os.path.dirname(d.home), RED),
    ]
    for typed, shown_folder, colour in cases:
        open_by_typed_name(d, typed, shown_folder)
        if colour is None:
            message = d.wait_for_dialog("the message that {} cannot be opened".format(typed), MAIN_TITLE)
            d.wait_for_keys("the message to take the keys", message)
            d.key("Return")
            d.wait_until_gone("the message to close", MAIN_TITLE)
        else:
            d.wait_for_shot("the photo {} on the page".format(typed),
                            lambda shot: near(shot.pixel(*s.PHOTO_MIDDLE_LEFT), colour))
    page = d.settle(s.PAGE).crop(s.PAGE)
    if page.pixels != road.page_with_photo.pixels:
        raise LegFailure("the home's photo opened by its whole path shows otherwise than by its thumbnail")


def press_panel_bar(d, button, finish):
    """Opens an adjustment panel with its button and presses its bar near the right end; the value and the
    photo beside the panel must follow the press. finish ends the panel. Returns the page before the
    panel."""
    before = d.settle(s.PAGE)
    d.click(*button)
    panel = d.wait_for_dialog("the adjustment panel", s.PANEL_TITLE)
    label = s.in_window(panel, s.PANEL_VALUE)
    shown = d.settle(label).crop(label)
    d.click(*s.in_window(panel, s.PANEL_BAR_NEAR_END))
    d.wait_for_shot("the value and the photo to follow the press", lambda shot: shot.crop(
        label).pixels != shown.pixels and shot.crop(s.PHOTO_ABOVE_PANEL).pixels != before.crop(
            s.PHOTO_ABOVE_PANEL).pixels)
    finish(d, panel)
    d.wait_until_closed("the adjustment panel to close", panel)
    return before.crop(s.PAGE)


def panel_bars_take_a_press(road):
    """Brightness pressed and kept with the panel's OK, then undone; contrast pressed and cancelled with
    Esc: each time the page must be the same as before the panel."""
    d = road.desktop

    def keep(d, panel):
        d.click(*s.in_window(panel, s.PANEL_OK))

    def cancel(d, panel):
        d.key("Escape")

    for what, button, finish, undo in (("brightness", s.BRIGHTNESS, keep, True),
                                       ("contrast", s.CONTRAST, cancel, False)):
        # The panel has no title of its own.
        d.every_window = True
        try:
            before = press_panel_bar(d, button, finish)
        finally:
            d.every_window = False
        if undo:
            kept = d.settle(s.PAGE).crop(s.PAGE)
            if kept.pixels == before.pixels:
                raise LegFailure("the {} panel's OK did not keep the pressed value".format(what))
            d.click(*s.UNDO)
            d.wait("the undo of the {}".format(what), lambda: d.shot().crop(s.PAGE).pixels != kept.pixels)
        after = d.settle(s.PAGE).crop(s.PAGE)
        if after.pixels != before.pixels:
            raise LegFailure("the page after the {} panel {} is not the page before it".format(
                what, "and its undo" if undo else "cancelled"))


def effect_and_undo(road):
    d = road.desktop
    d.click(*s.EFFECTS)
    shot = d.wait_for_shot("the effects dialog with the photo", lambda shot: near(shot.pixel(850, 250), BLUE))
    name_before = shot.crop(s.EFFECT_NAME)
    d.click(*s.EFFECT_LIST_ARROW)
    d.wait("the list of effects", lambda: near(d.shot().pixel(300, 430), (255, 255, 255), 0))
    d.click(*s.EFFECT_LINE_CONTRAST)
    shot = d.wait_for_shot("the chosen effect's name", lambda shot: shot.crop(
        s.EFFECT_NAME).pixels != name_before.pixels and near(shot.pixel(300, 430), BLUE))
    preview = (520, 260, 860, 520)
    before = shot.crop(preview)
    d.click(*s.STRENGTH_AT_90)
    d.wait_for_change("the preview with the stronger effect", preview, before)
    d.click(*s.EFFECTS_OK)
    question = d.wait_for_dialog("the question whether to take the changes", MAIN_TITLE)
    d.wait_for_keys("the question to take the keys", question)
    d.key("Return")
    d.wait("the main window again", lambda: not near(d.shot().pixel(850, 250), BLUE))
    changed = d.settle(s.PAGE).crop(s.PAGE)
    if changed.pixels == road.page_with_photo.pixels:
        raise LegFailure("the page did not change with the effect")
    d.click(*s.UNDO)
    d.wait("the undo", lambda: d.shot().crop(s.PAGE).pixels != changed.pixels)
    undone = d.settle(s.PAGE).crop(s.PAGE)
    if undone.pixels != road.page_with_photo.pixels:
        raise LegFailure("undo did not give back the page as it was before the effect")


def choose(d, box, line_top, line):
    """Opens a list of the category panel and clicks one of its lines; returns once the tiles settled."""
    below = (box[0] - 60, line_top, box[0] + 40, line_top + 3 * s.LIST_LINE_HEIGHT)
    before = d.shot().crop(below)
    d.click(*box)
    d.wait_for_change("the open list", below, before)
    d.click(s.LIST_LINE_X, line_top + line * s.LIST_LINE_HEIGHT)
    panel = (330, 580, 912, 668)
    return d.settle(panel)


def collage(road):
    d = road.desktop
    d.click(*s.EDIT_MODE)
    question = d.wait_for_dialog("the question whether to change to edit mode", MAIN_TITLE)
    d.wait_for_keys("the question to take the keys", question)
    d.key("Return")
    d.wait_until_gone("the question to close")
    # The edit page is built from the normal page: the photo keeps its place and proportions.
    difference = block_difference(d.settle(s.PAGE).crop(s.PAGE), road.page_with_photo)
    if difference > SAME_PAGE:
        raise LegFailure("the page changed by {} in a block on entering edit mode".format(difference))
    choose(d, s.CATEGORY_BOX, s.CATEGORY_LINE_TOP, s.TEMPLATES)
    choose(d, s.ALBUM_BOX, s.ALBUM_LINE_TOP, s.COLLAGES)
    d.drag(s.TILES[0], (593, 340))
    d.wait_for_shot("the collage with the page's photo in its two frames",
                    lambda shot: near(shot.pixel(500, 240), RED) and near(shot.pixel(500, 440), RED))

    choose(d, s.CATEGORY_BOX, s.CATEGORY_LINE_TOP, s.PHOTOS)
    for tile, drop, frame in ((s.TILES[0], (593, 240), (480, 170, 700, 310)),
                              (s.TILES[2], (593, 440), (480, 370, 700, 510))):
        d.drag(tile, drop)
        d.wait_for_shot("the photo dragged into the frame at {}".format(drop),
                        lambda shot: shot.spread(frame) > 8 and not near(shot.pixel(500, drop[1]), RED))

    d.click(*s.UPPER_PICTURE)
    mats = choose(d, s.CATEGORY_BOX, s.CATEGORY_LINE_TOP, s.MATS)
    mat_colour = mats.pixel(s.TILES[5][0] - 30, s.TILES[5][1] - 12)
    d.click(*s.TILES[5])
    d.wait("the mat {} on the selected picture's corner".format(mat_colour),
           lambda: near(d.shot().pixel(466, 156), mat_colour, 24))
    shot = d.settle(s.PAGE)
    if near(shot.pixel(466, 359), mat_colour, 24):
        raise LegFailure("the other picture got the mat as well")

    d.click(*s.TEXT_TOOL)
    d.click(*TEXT_CLICK)
    font = d.wait_for_dialog("the font dialog", "Schrift")
    d.wait_for_keys("the font dialog to take the keys", font)
    d.click_in(font, *s.FONT_TEXT)
    d.key("ctrl+a")
    d.type(TEXT)
    d.click_in(font, *s.FONT_SIZE)
    d.key("ctrl+a")
    d.type("28")
    d.click_in(font, *s.FONT_OK)
    d.wait_until_gone("the font dialog to close", "Schrift")
    shot = d.settle(s.PAGE)
    text_area = (s.PAGE[0] + 2, TEXT_CLICK[1] - 2, s.PAGE[2] - 2, s.PAGE[3])
    ink = shot.ink_box(text_area)
    if not ink:
        raise LegFailure("no text on the page below the collage")
    shown = words(shot.ink_columns(ink), LETTER_GAP)
    if shown != 3:
        raise LegFailure("the text shows {} words where \"{}\" has three: the \"&\" is missing".format(shown, TEXT))
    road.text_box = ink


def changed_box(before, after, ignored):
    """The smallest box around the pixels in which two pictures of one size differ outside the ignored
    box, or None."""
    xs, ys = [], []
    for y in range(before.height):
        row = slice(3 * y * before.width, 3 * (y + 1) * before.width)
        if before.pixels[row] == after.pixels[row]:
            continue
        for x in range(before.width):
            inside = ignored[0] <= x < ignored[2] and ignored[1] <= y < ignored[3]
            if not inside and before.pixel(x, y) != after.pixel(x, y):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None


def shows_text(shot, box):
    """Whether the box holds one line of ink of three words, as wide as the text first typed."""
    ink = shot.ink_box(box)
    return ink if ink and words(shot.ink_columns(ink), LETTER_GAP) == 3 else None


def copy_text(road):
    d = road.desktop
    d.click(*s.BESIDE_PAGE)
    left, top, right, bottom = road.text_box
    before = d.settle(s.PAGE).crop(s.PAGE)
    d.click((left + right) // 2, (top + bottom) // 2)
    d.wait_for_change("the text's selection frame", s.PAGE, before)
    selected = d.settle(s.PAGE).crop(s.PAGE)
    d.key("ctrl+c")
    d.key("ctrl+v")
    d.wait_for_change("the pasted text", s.PAGE, selected)
    pasted = d.settle(s.PAGE).crop(s.PAGE)
    # The first text and its selection frame, in page pixels.
    first = (left - s.PAGE[0] - 4, top - s.PAGE[1] - 4, right - s.PAGE[0] + 4, bottom - s.PAGE[1] + 4)
    new = changed_box(selected, pasted, first)
    second = new and shows_text(d.shot(), s.on_screen(new))
    if not second or abs((second[2] - second[0]) - (right - left)) > 2:
        raise LegFailure("no second \"{}\" appeared on the page (changed: {})".format(
            TEXT, new and s.on_screen(new)))
    d.key("Delete")
    question = d.wait_for_dialog("the question whether to delete the selected objects", MAIN_TITLE)
    if question[4] > 600:
        raise LegFailure("the delete question is a window of {} x {}".format(question[4], question[5]))
    d.wait_for_keys("the question to take the keys", question)
    d.key("alt+n")
    d.wait_until_gone("the question to close")
    kept = d.settle(s.PAGE)
    for text in (road.text_box, second):
        if not shows_text(kept, (text[0] - 2, text[1] - 2, text[2] + 2, text[3] + 2)):
            raise LegFailure("after No to the delete question the text at {} is gone".format(text))


def clipart_kept_and_swapped(road):
    """A clipart placed from its tile and dragged into the margin left of the page stays on the page, at
    its left edge; another clipart's tile clicked while it is selected swaps it, one Undo gives it back,
    the next takes the move back and one more takes the placed clipart away. The first text is selected
    again at the end, as before."""
    d = road.desktop
    left, top, right, bottom = road.text_box
    # The first text's blinking selection frame, in page pixels.
    text_frame = (left - s.PAGE[0] - 4, top - s.PAGE[1] - 4, right - s.PAGE[0] + 4, bottom - s.PAGE[1] + 4)
    choose(d, s.CATEGORY_BOX, s.CATEGORY_LINE_TOP, s.CLIPARTS)
    before = d.settle(s.PAGE).crop(s.PAGE)
    d.drag(s.TILES[0], s.BLANK_ON_PAGE)
    d.wait_for_change("the placed clipart", s.PAGE, before)
    placed = changed_box(before, d.settle(s.PAGE).crop(s.PAGE), text_frame)
    if not placed:
        raise LegFailure("no clipart appeared on the page")
    box = s.on_screen(placed)
    row = (box[1] + box[3]) // 2
    edge = (s.PAGE[0] + 1, box[1] + 4, s.PAGE[0] + 12, box[3] - 4)
    if d.shot().ink_box(edge):
        raise LegFailure("the page's left edge has ink before the clipart comes there")
    # Let go where all of it, its clear border too, lies beside the page.
    d.drag((box[0] + 3, row), (s.PAGE[0] - (box[2] - box[0]) - 20, row))
    d.wait("the clipart at the page's left edge", lambda: d.shot().ink_box(edge))

    kept = d.settle(s.PAGE)
    shown = kept.ink_box((s.PAGE[0] + 1, box[1] - 20, s.PAGE[0] + (box[2] - box[0]) + 20, box[3] + 20))
    inside = (shown[0] + 4, shown[1] + 4, shown[2] - 4, shown[3] - 4)
    clipart = kept.crop(inside)
    d.click(*s.TILES[1])
    d.wait_for_change("the other clipart in its place", inside, clipart)
    d.click(*s.UNDO)
    d.wait("one Undo to give back the clipart", lambda: d.shot().crop(inside).pixels == clipart.pixels)
    d.click(*s.UNDO)
    d.wait("the next Undo to take the move back",
           lambda: not d.shot().ink_box(edge) and d.shot().ink_box(box))
    d.click(*s.UNDO)
    d.wait("the last Undo to take the placed clipart away",
           lambda: d.shot().crop(box).pixels == before.crop(placed).pixels)
    d.click((left + right) // 2, (top + bottom) // 2)


LEGS = [
    ("start: the splash, then the main window with the sample photos", start),
    ("Datei: a photo from the home onto the page", photo_from_disk),
    ("Datei: photos by names typed into the browser", photos_by_typed_names),
    ("the brightness and contrast panels: a press on the bar, kept and undone or cancelled", panel_bars_take_a_press),
    ("Effekte: contrast raised, taken, then undone", effect_and_undo),
    ("edit mode: a collage, two photos, a mat and \"Anna & Tom\"", collage),
    ("copy and paste the text; Delete asks first", copy_text),
    ("a clipart dragged beside the page stays on it; its tile swap is undone by one Undo", clipart_kept_and_swapped),
]

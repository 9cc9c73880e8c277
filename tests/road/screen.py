"""Where things are on the 1024 x 768 screen: the main window's buttons, its page canvas and category
panel (skin positions plus the skin's origin), and the places inside the program's dialogs."""

from desktop import CLOSE, EDIT_MODE, INTERNET, NORMAL_MODE, PAGE, skin  # noqa: F401 (places of this module)

# The page canvas, and the size of the A4 page on it (the page and the main window's buttons shared with
# the other window tests come from desktop).
CANVAS = (309, 124, 879, 559)
PAGE_SIZE = (PAGE[2] - PAGE[0], PAGE[3] - PAGE[1])
# A point of the canvas beside the page, and one of the page between the collage's frames. A click where
# there is no object leaves the selection as it is; a click on the only selected object ends it.
BESIDE_PAGE = (800, 300)
BLANK_ON_PAGE = (600, 340)
# The middles of the collage's two pictures.
UPPER_PICTURE = (593, 240)
LOWER_PICTURE = (593, 440)

ALBUM = skin(45, 45)
SCANNER = skin(23, 85)
DISK = skin(25, 109)
EFFECTS = skin(23, 152)
PRINT = skin(109, 202)
TEXT_TOOL = skin(625, 14)
UNDO = skin(102, 546)

# The category panel: the category and album lists, the lines of their open lists, and the tiles.
CATEGORY_BOX = (262, 608)
ALBUM_BOX = (262, 654)
LIST_LINE_X = 230
CATEGORY_LINE_TOP = 631
ALBUM_LINE_TOP = 677
LIST_LINE_HEIGHT = 17
PHOTOS, TEMPLATES, MATS, CLIPARTS = 0, 1, 2, 4
COLLAGES = 1
TILES = [(376, 622), (474, 622), (571, 622), (669, 622), (767, 622), (866, 622)]
# The picture inside a tile, and the row of tiles with the page buttons and the counter below.
TILE_PICTURE = (-30, -20, 30, 20)
TILE_ROW = (330, 580, 912, 668)

# The effects dialog lies on the skin.
EFFECT_LIST_ARROW = skin(226, 169)
EFFECT_LINE_CONTRAST = skin(63, 220)
EFFECT_NAME = (skin(60, 160) + skin(200, 178))
STRENGTH_AT_90 = skin(210, 207)
EFFECTS_OK = skin(136, 81)

# The picture commands above the canvas.
BRIGHTNESS = skin(330, 14)
CONTRAST = skin(390, 14)
# A point of the beach photo's red half, or of the forest photo's green one, on the page in normal mode.
PHOTO_MIDDLE_LEFT = (500, 300)
# The beach photo's part above the adjustment panel, which lies in the middle of the screen.
PHOTO_ABOVE_PANEL = (470, 260, 720, 340)

# Places inside dialogs, from their top-left corner.
BROWSER_FILE_NAME = (600, 420)
# The adjustment panel: the program's name as its title, a point near its bar's right end, its value
# and its OK.
PANEL_TITLE = "vellumcraft"
PANEL_BAR_NEAR_END = (194, 24)
PANEL_VALUE = (112, 50, 143, 67)
PANEL_OK = (234, 60)
FONT_TEXT = (217, 67)
FONT_SIZE = (141, 160)
FONT_OK = (287, 300)
PRINT_DIALOG_PRINT = (293, 298)
SAVE_FILE_NAME = (366, 368)
SAVE_CANCEL = (664, 398)
WEB_OPEN_AFTER_SAVE = (26, 475)
MAIL_SETTINGS = (296, 396)
MAIL_TO = (289, 54)
MAIL_SUBJECT = (289, 114)
MAIL_SEND = (70, 396)
MAIL_CLOSE = (430, 443)
MAIL_SERVER = (241, 61)
MAIL_SETTINGS_OK = (211, 120)


def box_around(point, box):
    return (point[0] + box[0], point[1] + box[1], point[0] + box[2], point[1] + box[3])


def on_screen(box):
    """A box of page pixels moved to the screen."""
    return (PAGE[0] + box[0], PAGE[1] + box[1], PAGE[0] + box[2], PAGE[1] + box[3])


def in_window(window, place):
    """A point, or a box, inside a window given from its top-left corner, on the screen."""
    x, y = window[2], window[3]
    return tuple(value + (x if i % 2 == 0 else y) for i, value in enumerate(place))

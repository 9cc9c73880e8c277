"""Writes seed inputs of the shapes fuzzer: make_shapes_seeds.py FOLDER.

Ellipses some 800 million and 1.3 billion pixels tall across the 32 x 32 surface under an anisotropic mapping,
which the painter once took most of a minute and, filled under a pen 700 million pixels wide, 19 seconds to
draw."""
import base64
import os
import sys

SEEDS = {
    "ellipse-far-past-the-device": "SjFhMU9PSjFhMU9PT09PT09PT09LT09PT09PT09PS09PTyhPTzFhMU9PT09PT09PT09LT09PT08vT09PT0tPT08o"
                                   "T09PT09PAU9PT09K7/9PT09PT09PT08BT0+bT09PT09PT0tPT09PT09PT09LT09PKE9PMWExT09PT09PT09P/3oA"
                                   "AAAAT0tPT09PTy8=",
    "filled-ellipse-under-a-wide-pen": "AX0BgAEIAQABMAEwATABMAGAlpiAAICWmIAAMQExAQcBAQAAAAACDQAGBQQAAAMCAQBJAAA=",
}


def main(folder):
    for name, text in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(base64.b64decode(text))


if __name__ == "__main__":
    main(sys.argv[1])

"""The project's Save As asks about the file it writes: the real program (the test build) on a private X
server with an empty home, "Speichern" and "Projekt speichern …" clicked, names typed into the dialog and
the question answered with keys in the focused message box. A typed "x.txt" is written as "x.txt.qzp":
the question names that file, "Nein" keeps the dialog and every file, "Ja" replaces the older project alone;
"y.txt", where only a note of that name lies, is written as "y.txt.qzp" without a question, and the note
keeps its bytes.

Usage: project_save_x11.py <program> <results folder>"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
from desktop import PAGE, LegFailure, run_check  # noqa: E402

SPEICHERN = (180, 110)
SAVE_PROJECT = (240, 122)
# The menu that "Speichern" opens below itself.
SAVE_MENU = (155, 112, 360, 177)
SAVE_AS = "Speichern unter"
# The first photo of the shipped album in the category panel: a click puts it on the page.
FIRST_PHOTO = (377, 622)
# An older project at the name the typed "x.txt" is written to, and a note at the typed name "y.txt".
START = {"x.txt.qzp": "ein älteres Projekt".encode(), "y.txt": b"eine Notiz"}


def contents(home):
    files = {}
    for name in sorted(os.listdir(home)):
        path = os.path.join(home, name)
        if os.path.isfile(path):
            with open(path, "rb") as data:
                files[name] = data.read()
    return files


def files_once(d, what, test):
    """The home's files once they pass the test."""
    return d.wait(what, lambda: (lambda files: files if test(files) else None)(contents(d.home)))


def save_as(d, name):
    """The project's save dialog from the menu, the name typed and Return; the dialog and the ids of the
    windows shown before the Return."""
    closed = d.settle(SAVE_MENU).crop(SAVE_MENU)
    d.click(*SPEICHERN)
    d.wait_for_change("the save menu", SAVE_MENU, closed)
    d.click(*SAVE_PROJECT)
    dialog = d.wait_for_dialog("the project's save dialog", SAVE_AS)
    d.wait_for_keys("the save dialog to take the keys", dialog)
    d.type(name)
    return dialog, confirm(d)


def confirm(d):
    """Return in the focused window; the ids of the windows shown before."""
    known = [w[0] for w in d.dialogs()]
    d.key("Return")
    return known


def answer_question(d, known, key):
    """The replace question that came over the windows known, answered with the key once it takes the
    keys. The question is the new window that takes the keys: the name field's list of matching files is an
    untitled window too, which may show only after the windows were counted on a loaded machine, and never
    takes the keys."""
    def question_with_keys():
        focus = d.xdotool("getwindowfocus").strip()
        return next((w for w in d.dialogs() if w[0] == focus and w[0] not in known), None)
    question = d.wait("the question whether to replace the project to take the keys", question_with_keys)
    d.key(key)
    d.wait_until_closed("the question to close", question)


def check(d):
    home = d.home
    for name, data in START.items():
        with open(os.path.join(home, name), "wb") as out:
            out.write(data)
    d.start()
    blank = d.wait_for_main_window(PAGE).crop(PAGE)
    d.click(*FIRST_PHOTO)
    d.wait_for_change("the photo on the page", PAGE, blank)

    dialog, known = save_as(d, "x.txt")
    answer_question(d, known, "alt+n")
    if not any(w[0] == dialog[0] for w in d.dialogs(SAVE_AS)):
        raise LegFailure("after Nein the save dialog closed")
    if contents(home) != START:
        raise LegFailure("after Nein the folder holds {}".format(sorted(contents(home))))
    answer_question(d, confirm(d), "alt+j")
    d.wait_until_closed("the save dialog to close after Ja", dialog)
    after = files_once(d, "the project written to x.txt.qzp",
                       lambda files: files.get("x.txt.qzp") != START["x.txt.qzp"])
    if sorted(after) != sorted(START) or after["y.txt"] != START["y.txt"]:
        raise LegFailure("after Ja the folder holds {}, or the note changed".format(sorted(after)))

    dialog, _ = save_as(d, "y.txt")
    # A question would keep the dialog open.
    d.wait_until_closed("the save dialog to close without a question", dialog)
    written = files_once(d, "the project written to y.txt.qzp", lambda files: "y.txt.qzp" in files)
    if written["y.txt.qzp"] != written["x.txt.qzp"] or written["y.txt"] != START["y.txt"]:
        raise LegFailure("y.txt.qzp is not the project, or the note y.txt changed")
    d.close_program()


def main():
    program, results = (os.path.abspath(argument) for argument in sys.argv[1:3])
    # The message box has no title: every window counts.
    return run_check("project-save-", program, results, lambda d, folder: check(d), every_window=True)


if __name__ == "__main__":
    sys.exit(main())

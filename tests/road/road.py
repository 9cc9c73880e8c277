"""A new user's road through the whole program, leg by leg, on a private X server with an empty home and
only real mouse and keyboard input. Runs inside a private user and network namespace, where the mail leg
may use port 25 of its own loopback.

Usage: road.py <program> <results folder> <drag source>
A failing leg is named, its screenshot and the program's output kept in the results folder as leg-<n>.png
and leg-<n>.log, and the road stops."""

import os
import shutil
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
import legs_album  # noqa: E402
import legs_output  # noqa: E402
import legs_page  # noqa: E402
import legs_print  # noqa: E402
import legs_project  # noqa: E402
import legs_library  # noqa: E402
import legs_mail_sheet  # noqa: E402
import legs_scan  # noqa: E402
import legs_settings  # noqa: E402
from desktop import Desktop, LegFailure, enter_private_network  # noqa: E402

LEGS = (legs_page.LEGS + legs_project.LEGS + legs_output.LEGS + legs_scan.LEGS + legs_library.LEGS +
        legs_settings.LEGS + legs_album.LEGS + legs_print.LEGS + legs_mail_sheet.LEGS)
# Legs that fail for a known fault of the program: the leg's name -> the fault. Such a leg is run and
# reported; when it passes, the road fails so that the entry goes.
KNOWN_FAULTS = {}


class Road:
    """What the legs share: the desktop, the folders and what earlier legs saw."""

    def __init__(self, desktop, folder, results, drag_source):
        self.desktop = desktop
        self.folder = folder
        self.results = results
        self.drag_source = drag_source


def run(program, results, drag_source):
    os.makedirs(results, exist_ok=True)
    for old in os.listdir(results):
        os.remove(os.path.join(results, old))
    failed = False
    with tempfile.TemporaryDirectory(prefix="road-") as folder, Desktop(folder, program) as desktop:
        road = Road(desktop, folder, results, drag_source)
        for number, (name, leg) in enumerate(LEGS, start=1):
            began = time.monotonic()
            known = KNOWN_FAULTS.get(name)
            try:
                leg(road)
            except Exception as error:
                desktop.save_shot(os.path.join(results, "leg-{}.png".format(number)))
                if desktop.log:
                    shutil.copyfile(desktop.log, os.path.join(results, "leg-{}.log".format(number)))
                reason = str(error) if isinstance(error, LegFailure) else traceback.format_exc()
                if known:
                    print("leg {} ({}) fails as known: {}\n  {}".format(number, name, known, reason), flush=True)
                    continue
                print("leg {} ({}) FAILED after {:.1f} s: {}".format(number, name, time.monotonic() - began, reason),
                      flush=True)
                failed = True
                break
            if known:
                print("leg {} ({}) passed although marked as failing for: {}".format(number, name, known),
                      flush=True)
                failed = True
                break
            print("leg {} ({}) passed in {:.1f} s".format(number, name, time.monotonic() - began), flush=True)
    return 1 if failed else 0


def main():
    enter_private_network()
    return run(*(os.path.abspath(argument) for argument in sys.argv[1:4]))


if __name__ == "__main__":
    sys.exit(main())

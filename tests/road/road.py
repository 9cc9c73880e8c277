"""A new user's road through the whole program, leg by leg, on a private X server with an empty home and
only real mouse and keyboard input. Runs inside a private user and network namespace, where the mail leg
may use port 25 of its own loopback.

Usage: road.py <program> <results folder> <drag source>
A failing leg is named, its screenshot kept in the results folder as leg-<n>.png, and the road stops."""

import fcntl
import os
import socket
import struct
import sys
import tempfile
import time
import traceback

import legs_album
import legs_output
import legs_page
import legs_print
import legs_project
import legs_library
import legs_scan
import legs_settings
from desktop import Desktop, LegFailure

LEGS = (legs_page.LEGS + legs_project.LEGS + legs_output.LEGS + legs_scan.LEGS + legs_library.LEGS +
        legs_settings.LEGS + legs_album.LEGS + legs_print.LEGS)
# Legs that fail for a known fault of the program: the leg's name -> the fault. Such a leg is run and
# reported; when it passes, the road fails so that the entry goes.
KNOWN_FAULTS = {}
NAMESPACE_MARK = "VC_ROAD_NAMESPACE"


class Road:
    """What the legs share: the desktop, the folders and what earlier legs saw."""

    def __init__(self, desktop, folder, results, drag_source):
        self.desktop = desktop
        self.folder = folder
        self.results = results
        self.drag_source = drag_source


def bring_loopback_up():
    """The private network namespace starts with its loopback interface down."""
    get_flags, set_flags, up = 0x8913, 0x8914, 0x1
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        request = struct.pack("16sH22x", b"lo", 0)
        flags = struct.unpack("16sH22x", fcntl.ioctl(probe, get_flags, request))[1]
        fcntl.ioctl(probe, set_flags, struct.pack("16sH22x", b"lo", flags | up))


def enter_namespace():
    if os.environ.get(NAMESPACE_MARK):
        bring_loopback_up()
        return
    os.environ[NAMESPACE_MARK] = "1"
    unshare = "/usr/bin/unshare"
    # Root may make a network namespace by itself; a user namespace, which others need for it, cannot be made
    # inside a chroot.
    user_namespace = [] if os.geteuid() == 0 else ["--map-root-user"]
    os.execv(unshare, [unshare, *user_namespace, "--net", sys.executable, *sys.argv])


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
    enter_namespace()
    return run(*(os.path.abspath(argument) for argument in sys.argv[1:4]))


if __name__ == "__main__":
    sys.exit(main())

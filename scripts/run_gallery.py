"""Runs a program under a private X server of 1024 x 768 with no window manager, where it takes its
screenshots: run_gallery.py GALLERY FOLDER, or any program with its arguments. Ends with the program's
exit code."""

import os
import subprocess
import sys

from xdisplay import XServer


def main():
    with XServer() as server:
        env = dict(os.environ, DISPLAY=server.display, QT_QPA_PLATFORM="xcb")
        return subprocess.run(sys.argv[1:], env=env).returncode


if __name__ == "__main__":
    sys.exit(main())

"""A topmost window stays above a window shown after it, where no window manager keeps it there:
topmost_x11.py HELPER. The helper shows a black topmost window and then a white ordinary one at the same
place; a screenshot from another process must show the black one."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "scripts"))
from real_drop_x11 import read_lines  # noqa: E402
from screen_pixels import Screenshot  # noqa: E402
from xdisplay import XServer  # noqa: E402


def main():
    with XServer(1024, 768) as x:
        environment = {**os.environ, "DISPLAY": x.display, "QT_QPA_PLATFORM": "xcb"}
        # Unbuffered, so that each line is read as soon as it is printed.
        process = subprocess.Popen([sys.argv[1]], env=environment, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, bufsize=0)
        try:
            lines = read_lines(process, 60, until="ready")
            assert lines and lines[-1].startswith("ready "), lines
            place = tuple(int(value) for value in lines[-1].split()[1:])
            shot = Screenshot(x.display)
        finally:
            # The helper's windows stay until the screenshot is taken.
            process.stdin.close()
            process.wait(timeout=60)
        assert process.returncode == 0, process.returncode
        area = place[2] * place[3]
        black = shot.count(place, (0, 0, 0))
        assert black > area * 9 // 10, f"the topmost window is covered: {black} of {area} pixels black"
    print("ok")


if __name__ == "__main__":
    main()

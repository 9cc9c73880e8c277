"""Painting while the thread is blocked, seen from another process under a private X server:
blocking_paint_x11.py HELPER. The helper shows a label and a progress bar and steps the bar in a loop that
handles no messages, blocked after each step until this test says to go on; screenshots taken during the
loop must show the window, the label's text and a bar that has advanced from one screenshot to the next."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "scripts"))
from real_drop_x11 import read_lines  # noqa: E402
from xdisplay import XServer  # noqa: E402
from screen_pixels import Screenshot  # noqa: E402


def main():
    helper = sys.argv[1]
    with XServer(1024, 768) as x:
        environment = {**os.environ, "DISPLAY": x.display, "QT_QPA_PLATFORM": "xcb"}
        # Unbuffered, so that each line is read as soon as it is printed.
        process = subprocess.Popen([helper], env=environment, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   bufsize=0)
        try:
            facts = {}
            for line in read_lines(process, 60, until="fill"):
                name, *values = line.split()
                facts[name] = tuple(int(value) for value in values)
            assert {"label", "bar", "face", "fill"} <= facts.keys(), facts
            shots = []
            for step in range(1, 11):
                lines = read_lines(process, 60, until=f"step {step}")
                assert lines and lines[-1] == f"step {step}", lines
                if step in (2, 7):
                    shots.append(Screenshot(x.display))
                process.stdin.write(b"\n")
        finally:
            process.stdin.close()
            process.wait(timeout=60)
        assert process.returncode == 0, process.returncode

        filled = [shot.count(facts["bar"], facts["fill"]) for shot in shots]
        bar_area = facts["bar"][2] * facts["bar"][3]
        # Two and seven tenths of the bar, give or take its frame.
        assert 0.1 * bar_area < filled[0] < 0.3 * bar_area, (filled, bar_area)
        assert 0.55 * bar_area < filled[1] < 0.8 * bar_area, (filled, bar_area)
        for shot in shots:
            label_area = facts["label"][2] * facts["label"][3]
            background = shot.count(facts["label"], facts["face"])
            assert background > label_area // 2, "the label's face is not on the screen"
            assert label_area - background > 30, "the label shows no text"
        assert shots[0].crop(facts["label"]) != shots[1].crop(facts["label"]), "the label did not change"
    print("ok")


if __name__ == "__main__":
    main()

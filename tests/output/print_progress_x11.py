"""The print progress dialog during a print job, seen from another process under a private X server:
print_progress_x11.py HELPER [PICTURE]. The helper prints a page of large pictures in narrow bands with
the dialog as the job's progress; screenshots taken while the job blocks its thread must show the
dialog with its status text and a bar that advances. With PICTURE the dialog of a screenshot with the
bar under way is saved there as a PNG file."""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "platform", "ui"))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))
from real_drop_x11 import read_lines  # noqa: E402
from screen_pixels import Screenshot  # noqa: E402
from xdisplay import XServer  # noqa: E402


def main():
    helper = sys.argv[1]
    picture = sys.argv[2] if len(sys.argv) > 2 else None
    with tempfile.TemporaryDirectory() as folder, XServer(1024, 768) as x:
        environment = {**os.environ, "DISPLAY": x.display, "QT_QPA_PLATFORM": "xcb"}
        # Unbuffered, so that each line is read as soon as it is printed.
        process = subprocess.Popen([helper, folder], env=environment, stdout=subprocess.PIPE,
                                   bufsize=0)
        try:
            facts = {}
            for line in read_lines(process, 60, until="printing"):
                name, *values = line.split()
                facts[name] = tuple(int(value) for value in values)
            assert {"dialog", "status", "bar", "face", "fill"} <= facts.keys(), facts
            # Screenshots while the job runs, as often as they can be taken.
            shots = []
            while process.poll() is None:
                shots.append(Screenshot(x.display))
        finally:
            process.wait(timeout=300)
        assert process.returncode == 0, process.returncode

    status = facts["status"]
    area = status[2] * status[3]
    # The job starts with an empty status; from its first stage on the status shows the stage's text.
    seen = [shot for shot in shots if area - shot.count(status, facts["face"]) > 30 and
            shot.count(status, facts["face"]) > area // 3]
    assert len(seen) >= 2, f"the dialog showed its status in {len(seen)} of {len(shots)} screenshots"
    filled = [shot.count(facts["bar"], facts["fill"]) for shot in seen]
    assert any(a < b for a, b in zip(filled, filled[1:])), f"the bar did not advance: {filled}"
    if picture:
        bar_area = facts["bar"][2] * facts["bar"][3]
        under_way = [shot for shot, fill in zip(seen, filled) if 0.2 * bar_area < fill < 0.8 * bar_area]
        (under_way or seen)[0].save(facts["dialog"], picture)
    print("ok")


if __name__ == "__main__":
    main()

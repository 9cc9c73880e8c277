"""Page objects: a 3 MP adjusted picture rendered through a stencil into a 2000 x 1500 frame, against
GraphicsMagick compositing the same picture (already resized to the frame) over the same background
through the same mask; and FitToText with Draw of 20 five-line texts against QPainter::drawText of the
same lines in the same fonts. Each row with a ratio is followed by its goal row.

Our program times the rendering alone. GraphicsMagick reads its three inputs as MIFF from memory
(/dev/shm); its figure is the composite run less a run that only reads the same three inputs, or, where that
difference is within the noise, the whole composite run (benchlib.peer_seconds).
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
import benchlib  # noqa: E402

# Our time at most this many times the peer's.
STENCIL_GOAL = 1.0
TEXT_GOAL = 2.0


def stencil():
    work = benchlib.scratch_dir()
    ours, _ = benchlib.median_reported(benchlib.ours("page_bench", "stencil", work))
    shm = tempfile.mkdtemp(prefix="vcbench-", dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
    try:
        miff = {}
        for name in ("picture", "background", "mask"):
            miff[name] = os.path.join(shm, name + ".miff")
            benchlib.run(["gm", "convert", os.path.join(work, name + ".bmp"), miff[name]])
        peer, whole_run = benchlib.peer_seconds(
            ["gm", "composite", miff["picture"], miff["background"], miff["mask"], "null:"],
            ["gm", "convert", miff["picture"], miff["background"], miff["mask"], "null:"])
    finally:
        shutil.rmtree(shm, ignore_errors=True)
    benchlib.goal(benchlib.report("Stencil render of 3 MP into 2000x1500", ours, "gm composite", peer, whole_run),
                  STENCIL_GOAL)


def text():
    ours, figures = benchlib.median_reported(benchlib.ours("page_bench", "text"), key="ours")
    peer, _ = benchlib.median_reported(benchlib.ours("page_bench", "text"), key="peer")
    benchlib.goal(benchlib.report("FitToText + Draw, 20 five-line texts x 10", ours, "QPainter::drawText", peer),
                  TEXT_GOAL)


if __name__ == "__main__":
    stencil()
    text()

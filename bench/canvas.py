"""The page canvas: RedrawTemplate of six pictures (12 MP originals; two with stencils, two with mats), four
texts and two turned cliparts in the 570 x 435 canvas, against a bare QPainter fill and drawImage of the
same six pictures into their frames (goal: under 33 ms, a frame at 30 fps); and copy and paste of a
picture whose temporary file holds 12 MP, against cp of that file (goal: at most 3x).

Our program times the operations alone: the redraw as the median of ten after a first one, the peer's
drawing the same way in the same process; copy and paste as one run each. The copy is timed once with the
temporary file written and once with the picture's result still in memory, as after a rebuild.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import benchlib  # noqa: E402

# Copy and paste take at most this many times the peer's copy of the file.
CLIPBOARD_GOAL = 3.0


def redraw():
    work = benchlib.scratch_dir()
    ours, _ = benchlib.median_reported(benchlib.ours("canvas_bench", "redraw", work), key="ours")
    peer, _ = benchlib.median_reported(benchlib.ours("canvas_bench", "redraw", work), key="peer")
    benchlib.report("RedrawTemplate, 6 x 12 MP + texts + cliparts", ours, "QPainter fill+drawImage", peer)
    print(f"{'':<48} goal under 33 ms: {'met' if ours < 0.033 else 'missed'}", flush=True)


def clipboard():
    work = benchlib.scratch_dir()
    written, _ = benchlib.median_reported(benchlib.ours("canvas_bench", "clipboard-written", work))
    in_memory, _ = benchlib.median_reported(benchlib.ours("canvas_bench", "clipboard", work))
    source = os.path.join(work, "tempfile.bmp")
    peer = benchlib.median_seconds(["cp", source, os.path.join(work, "copy.bmp")])
    benchlib.goal(benchlib.report("Copy + paste, 12 MP, temporary file written", written, "cp of the file", peer),
                  CLIPBOARD_GOAL)
    benchlib.goal(benchlib.report("Copy + paste, 12 MP, result in memory", in_memory, "cp of the file", peer),
                  CLIPBOARD_GOAL)


if __name__ == "__main__":
    redraw()
    clipboard()

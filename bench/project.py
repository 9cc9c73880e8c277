"""Opening a project: an edit-mode project of 12 picture objects over 6 distinct 12-megapixel JPEG files
(two objects on each, neutral settings), against djpeg decoding the 6 files.

Our program times the opening alone (the project stream in memory, every picture loaded from its file
and built); djpeg's figure is one shell run decoding the six files to /dev/null, its start-ups included.
The runs of both take turns, so that a busy spell of the machine falls on both alike.
"""
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(__file__))
import benchlib  # noqa: E402

FILES = 6
GOAL = 1.5


def photos(work):
    env = dict(os.environ, LC_ALL="C.UTF-8")
    for i in range(FILES):
        path = os.path.join(work, "photo%d.jpg" % i)
        # 4000 x 3000 of random plasma: detail everywhere for the decoder, and each file differs.
        benchlib.run(["gm", "convert", "-size", "4000x3000", "plasma:fractal", "-quality", "90", path], env=env)
    return [os.path.join(work, "photo%d.jpg" % i) for i in range(FILES)]


def main():
    work = benchlib.scratch_dir()
    files = photos(work)
    script = "for f in " + " ".join(files) + "; do djpeg -outfile /dev/null \"$f\"; done"
    env = dict(os.environ, LC_ALL="C.UTF-8")
    ours, peer = [], []
    for _ in range(benchlib.RUNS):
        ours.append(benchlib.median_reported(benchlib.ours("project_bench", work), runs=1, env=env)[0])
        peer.append(benchlib.median_seconds(["/bin/sh", "-c", script], runs=1, env=env))
    ratio = benchlib.report("Open a project, 12 pictures over 6 x 12 MP JPEG", statistics.median(ours), "djpeg x 6",
                            statistics.median(peer))
    benchlib.goal(ratio, GOAL)


if __name__ == "__main__":
    main()

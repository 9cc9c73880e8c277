"""A full decode of one JPEG of 6000x4000 (24 megapixels, quality 90) against djpeg writing BMP to /dev/null:
- directly through the imaging library;
- through the plug-in manager (CExtMgr::LoadFile and the codec plug-in), the path of every picture a user
  opens: as a whole run, the start of the program and the loading of the plug-ins included, and the
  LoadFile call alone, which is what each picture costs once the program runs.
djpeg's figure is always its whole run. The runs of all four take turns, so that a busy spell of the
machine falls on each alike.
"""
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(__file__))
import benchlib  # noqa: E402

GOAL = 1.2


def main():
    work = benchlib.scratch_dir()
    (big,) = benchlib.make_plasma_photos(work, 1, 6000, 4000)
    commands = {
        "direct": benchlib.ours("imaging_bench", "decode", big),
        "manager": benchlib.ours("codec_bench", benchlib.PROGRAM_DIR, "load", big),
        "djpeg": ["djpeg", "-bmp", "-outfile", "/dev/null", big],
    }
    env = dict(os.environ, LC_ALL="C.UTF-8")
    times = {name: [] for name in [*commands, "LoadFile"]}
    for _ in range(benchlib.RUNS):
        for name, command in commands.items():
            times[name].append(benchlib.median_seconds(command, runs=1, env=env))
        alone, _ = benchlib.median_reported(
            benchlib.ours("codec_bench", benchlib.PROGRAM_DIR, "timed-load", big), runs=1, env=env)
        times["LoadFile"].append(alone)
    median = {name: statistics.median(values) for name, values in times.items()}
    rows = [("Full decode of a JPEG 6000x4000", "direct"),
            ("Full decode of a JPEG 6000x4000 (manager)", "manager"),
            ("  the same, LoadFile alone", "LoadFile")]
    for what, name in rows:
        benchlib.goal(benchlib.report(what, median[name], "djpeg -bmp", median["djpeg"]), GOAL)


if __name__ == "__main__":
    main()

"""The resource manager's object view on photo albums (resmanager_bench, times inside the process):

- album mode on an album of 1,000 and of 10,000 entries still to be opened, items painted one by one, until
  the last is painted, against unzip -p of the same thumbnails to /dev/null (goal: at most 2.0x), with our
  peak memory; goal: the larger album takes at most 11 times the smaller one's time;
- 50 JPEG photos of 4000x3000 dropped on an empty album until its last entry is stored, against
  vipsthumbnail -s 100x100 of the same files as one process (goal: at most 1.5x).

Each drop run gets an album of its own, so every run starts from an empty album.
"""
import os
import shutil
import statistics
import sys

sys.path.insert(0, os.path.dirname(__file__))
import albums  # noqa: E402
import benchlib  # noqa: E402

PHOTOS = 50
WIDTH, HEIGHT = 4000, 3000
SHOW_GOAL = 2.0
DROP_GOAL = 1.5
TITLE = "Urlaub"


def show(count):
    """Album mode on a photo album of count entries: our seconds and peak memory in KB, and unzip -p's seconds
    for its thumbnails."""
    work = benchlib.scratch_dir()
    data = os.path.join(work, "data")
    album = albums.write_albums(data, [(count, TITLE)])[0]
    command = benchlib.ours("resmanager_bench", "show", data, os.path.join(work, "profile"), TITLE)
    ours, figures = benchlib.median_reported(command)
    assert int(figures["items"]) == count, figures
    unzip = benchlib.median_seconds(["unzip", "-p", album, "*.thumb.bmp"])
    shutil.rmtree(work)
    return ours, int(figures["peak_kb"]), unzip


def main():
    albums.album_rows("Album mode, {count} photos, last item painted", show, SHOW_GOAL)

    work = benchlib.scratch_dir()
    data = os.path.join(work, "data")
    empty = [f"Leer{run}" for run in range(benchlib.RUNS)]
    albums.write_albums(data, [(0, title) for title in empty])
    profile = os.path.join(work, "profile")

    drops = os.path.join(work, "drops")
    os.makedirs(drops)
    photos = benchlib.make_plasma_photos(drops, PHOTOS, WIDTH, HEIGHT)
    times = []
    for title in empty:
        seconds, figures = benchlib.median_reported(
            benchlib.ours("resmanager_bench", "drop", data, profile, title, *photos), runs=1)
        assert int(figures["entries"]) == PHOTOS, figures
        times.append(seconds)
    out = os.path.join(work, "thumbs")
    os.makedirs(out)
    vips = benchlib.median_seconds(["vipsthumbnail", "-s", "100x100", "-o", os.path.join(out, "%s.jpg")] + photos)
    ratio = benchlib.report(f"Drop of {PHOTOS} JPEG {WIDTH}x{HEIGHT} on an album", statistics.median(times),
                            "vipsthumbnail 100x100", vips)
    benchlib.goal(ratio, DROP_GOAL)


if __name__ == "__main__":
    main()

"""Ten colour pages at 300 dpi, 200 x 200 mm, from the document feeder of SANE's test backend: ours read
into DIBs through the source manager without its panel, the lines coming over the socket from the scan
driver host that runs the backend, against scanimage --batch writing PNM files into a RAM folder with the
same options. Ours is timed inside its process, once from opening the manager (which starts the host,
and the host the scanner backends) and once from enabling the source (the pages alone); scanimage as a
whole process. The runs of both take turns; scripts/bench --cores 2 pins both to the same two cores.

Both sides run with malloc's mmap threshold fixed at its default (the host fixes it itself). The test
backend fills each page from a thread of its own and, as soon as the last bytes are read, cancels that
thread asynchronously. The first page's 200 KB pattern buffer is mapped on its own; freeing it raises the
threshold past that size, so from the second page on the thread takes the buffer from its arena and frees it
there under the arena's lock. A cancel landing inside that free ends the thread with the lock held; its exit
then waits on the lock for ever, and the main thread, joining it, waits for that exit: both on a futex,
which is how scanimage --batch can hang on a busy machine. With the threshold fixed every page's buffer is
mapped on its own and freed without a lock. A cancel can still land while the thread holds the dynamic
loader's lock of thread-local storage: the next page's thread creation in sane_start then waits for it for
ever. benchlib's time limit ends such a run, and the row shows as timed out.
"""
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
import benchlib  # noqa: E402

# Pages the test backend's feeder holds.
PAGES = 10
GOAL = 1.2


def main():
    ram = "/dev/shm" if os.path.isdir("/dev/shm") else None
    folder = tempfile.mkdtemp(dir=ram)
    try:
        config = os.path.join(folder, "sane")
        os.mkdir(config)
        with open(os.path.join(config, "dll.conf"), "w") as out:
            out.write("test\n")
        with open("/etc/sane.d/test.conf") as system, open(os.path.join(config, "test.conf"), "w") as out:
            out.write(system.read() + 'number_of_devices 1\ntest-picture "Color pattern"\n')
        env = dict(os.environ, SANE_CONFIG_DIR=config, LC_ALL="C.UTF-8",
                   GLIBC_TUNABLES="glibc.malloc.mmap_threshold=131072")
        pages = os.path.join(folder, "pages")
        os.mkdir(pages)

        scanimage = ["scanimage", "-d", "test:0", "--mode", "Color", "--depth", "8", "--resolution", "300",
                     "--source", "Automatic Document Feeder", "-l", "0", "-t", "0", "-x", "200", "-y", "200",
                     "--format=pnm", "--batch=" + os.path.join(pages, "p%d.pnm")]
        what = f"{PAGES} feeder pages, colour 300 dpi"
        with benchlib.row(what):
            # The runs take turns, so that a busy spell of the machine falls on both alike; each run of ours
            # gives both of its figures.
            whole, alone, peer = [], [], []
            for _ in range(benchlib.RUNS):
                _, figures = benchlib.median_reported(benchlib.ours("scan_bench"), runs=1, env=env)
                if int(figures["pages"]) != PAGES:
                    sys.exit(f"scan_bench read {figures['pages']} pages, not {PAGES}")
                whole.append(float(figures["seconds"]))
                alone.append(float(figures["scanning"]))
                peer.append(benchlib.median_seconds(scanimage, runs=1, env=env))
                if len(os.listdir(pages)) != PAGES:
                    sys.exit(f"scanimage wrote {len(os.listdir(pages))} pages, not {PAGES}")
            ratio = benchlib.report(what, statistics.median(whole), "scanimage --batch", statistics.median(peer))
            benchlib.goal(ratio, GOAL)
            benchlib.report("  the same, pages alone (after enabling)", statistics.median(alone),
                            "scanimage --batch", statistics.median(peer))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()

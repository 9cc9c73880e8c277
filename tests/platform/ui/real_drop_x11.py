"""Real drops under a private X server: real_drop_x11.py SOURCE TARGET. xdotool presses on the drag
source program's window and moves the pointer in steps onto the target program's registered view, whose
left half refuses files and whose right half takes them, and releases. The view refuses every enter, as
the program's views do, and still decides on each move: a drag over the refusing half on into the taking
half drops there (names with a blank and an umlaut arrive, the source learns that they were copied and
that the target took the drop); a
drag released over the refusing half reaches the view as a leave and the source learns of the refusal."""

import os
import selectors
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "scripts"))
from xdisplay import XServer  # noqa: E402


def read_lines(process, seconds, until=None):
    """The lines the process prints within the time, up to the first that starts with until (or to its
    end). The process's output is unbuffered here (bufsize=0): lines read ahead into a buffer would
    escape the selector."""
    lines = []
    selector = selectors.DefaultSelector()
    selector.register(process.stdout, selectors.EVENT_READ)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not selector.select(timeout=deadline - time.monotonic()):
            break
        line = process.stdout.readline()
        if not line:
            break
        lines.append(line.decode("utf-8").rstrip("\n"))
        if until and line.startswith(until.encode()):
            break
    selector.close()
    return lines


def ready_points(process, name):
    lines = read_lines(process, 60, until="ready")
    assert lines and lines[-1].startswith("ready "), f"{name} did not show its window: {lines}"
    numbers = [int(word) for word in lines[-1].split()[1:]]
    return [tuple(numbers[i:i + 2]) for i in range(0, len(numbers), 2)]


def answers_until(source, answer, after=None, seconds=120):
    """Reads the source's answers from the target ("status N") until the last one is answer, having come
    after an answer of after; the source's other lines are kept in its list of pending lines."""
    answers = []
    deadline = time.monotonic() + seconds
    while not (answers and answers[-1] == answer and (after is None or after in answers)):
        left = deadline - time.monotonic()
        lines = read_lines(source, left, until="status") if left > 0 else []
        assert lines, f"the source saw no answer {answer} (after {after}) of the target: {answers}"
        for line in lines:
            if line.startswith("status "):
                answers.append(int(line.split()[1]))
            else:
                source.pending.append(line)


def source_lines(source, seconds, *until):
    """The source's lines other than the answers to positions, in their order, once a line starting with
    each of until has come. The end of the drag ("copied") and the target's answer to the drop ("finished")
    come in either order: the answer may arrive before the drag's own loop has ended."""
    lines = [line for line in source.pending]
    source.pending.clear()
    deadline = time.monotonic() + seconds
    for prefix in until:
        if not any(line.startswith(prefix) for line in lines):
            lines += read_lines(source, max(deadline - time.monotonic(), 0), until=prefix)
    return [line for line in lines if not line.startswith("status ")]


def drag(server, source, start, stops, answer, after=None, steps=8):
    """Presses at start, moves in steps through each stop and releases at the last one once the source has
    the target's answer there (answer, after one of after on the way)."""
    def do(*args):
        assert server.xdotool(*args).returncode == 0, args

    do("mousemove", str(start[0]), str(start[1]))
    time.sleep(0.2)
    do("mousedown", "1")
    time.sleep(0.3)
    here = start
    for stop in stops:
        for step in range(1, steps + 1):
            do("mousemove", str(here[0] + (stop[0] - here[0]) * step // steps),
               str(here[1] + (stop[1] - here[1]) * step // steps))
            time.sleep(0.05)
        here = stop
    # A last small move on the target; its answer must reach the source before the release, which a loaded
    # machine delays.
    time.sleep(0.2)
    do("mousemove", str(here[0] + 2), str(here[1]))
    answers_until(source, answer, after)
    do("mouseup", "1")


def main():
    source_program, target_program = sys.argv[1:3]
    os.environ["LC_ALL"] = "C.UTF-8"
    with tempfile.TemporaryDirectory() as folder, XServer() as server:
        files = [os.path.join(folder, "Sommer am See.jpg"), os.path.join(folder, "Grüße.png")]
        for file in files:
            open(file, "wb").close()
        env = dict(os.environ, DISPLAY=server.display, QT_QPA_PLATFORM="xcb")
        children = []
        try:
            target = subprocess.Popen([target_program], env=env, stdin=subprocess.PIPE,
                                      stdout=subprocess.PIPE, bufsize=0)
            children.append(target)
            refusing, taking = ready_points(target, "the target")
            source = subprocess.Popen([source_program, *files], env=env, stdin=subprocess.PIPE,
                                      stdout=subprocess.PIPE, bufsize=0)
            source.pending = []
            children.append(source)
            [start] = ready_points(source, "the source")

            drag(server, source, start, [refusing, taking], 1)
            outcome = source_lines(source, 60, "copied", "finished")
            assert sorted(outcome) == ["copied", "finished 1"], outcome
            received = read_lines(target, 60, until=f"file {files[-1]}")
            assert received == ["view enter", "view over 1", *received[2:3],
                                *[f"file {file}" for file in files]], received
            assert received[2].startswith("view drop effect 1 at "), received

            drag(server, source, start, [taking, refusing], 0, after=1)
            outcome = source_lines(source, 60, "refused")
            assert outcome[-1:] == ["refused"], outcome
            received = read_lines(target, 60, until="view leave")
            assert received == ["view enter", "view over 1", "view over 0", "view leave"], received

            for child in children:
                child.stdin.close()
                assert child.wait(timeout=60) == 0
        finally:
            for child in children:
                if child.poll() is None:
                    child.kill()
                child.wait()
    print("ok")


if __name__ == "__main__":
    main()

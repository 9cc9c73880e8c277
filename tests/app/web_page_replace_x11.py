"""The web pages written beside files that are already there, their questions answered with real clicks,
under a private X server with no window manager: web_page_replace_x11.py TESTS. TESTS are the main
window's tests of these cases; whenever a real message box asks, the test prints where the button of its
answer lies, and the button is clicked here with the mouse. The tests then check the questions' texts and
the folder's files, and the exit code is the verdict."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "platform", "ui"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from real_drop_x11 import read_lines  # noqa: E402
from xdisplay import XServer  # noqa: E402

SECONDS = 120  # the sanitized test's start and an export on a slow machine, between two questions


def main():
    with XServer(1024, 768) as x:
        environment = {**os.environ, "DISPLAY": x.display, "QT_QPA_PLATFORM": "xcb", "LC_ALL": "C.UTF-8"}
        # Unbuffered, so that the button's place is read as soon as it is printed.
        process = subprocess.Popen([sys.argv[1]], env=environment, stdout=subprocess.PIPE, bufsize=0)
        try:
            lines = []
            while True:
                read = read_lines(process, SECONDS, until="answer ")
                lines += read
                if not read or not read[-1].startswith("answer "):
                    break
                left, top, width, height = (int(value) for value in read[-1].split()[1:])
                # A synchronous move waits for the pointer to move: the button of the box before may
                # have lain at the same place, so the pointer leaves it first.
                for command in (["mousemove", "--sync", "1", "1"],
                                ["mousemove", "--sync", str(left + width // 2), str(top + height // 2)],
                                ["click", "1"]):
                    done = x.xdotool(*command)
                    assert done.returncode == 0, (command, done.stderr)
            process.wait(timeout=SECONDS)
        except subprocess.TimeoutExpired:
            lines.append("the test did not end")
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
    print("\n".join(lines))
    assert any(line.startswith("answer ") for line in lines), "no question came"
    assert process.returncode == 0, process.returncode
    print("ok")


if __name__ == "__main__":
    main()

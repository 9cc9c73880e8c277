"""The web page written again over an earlier one, answered with a real click, under a private X server
with no window manager: web_page_replace_x11.py TESTS. TESTS is the main window's test of that case; when
the real message box asks whether to replace the page, the test prints where its Ja button lies, and the
button is clicked here with the mouse. The test then checks the question's text, the message that follows
and the earlier page's files, and its exit code is the verdict."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "platform", "ui"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from real_drop_x11 import read_lines  # noqa: E402
from xdisplay import XServer  # noqa: E402

SECONDS = 120  # the sanitized test's start and both exports on a slow machine


def main():
    with XServer(1024, 768) as x:
        environment = {**os.environ, "DISPLAY": x.display, "QT_QPA_PLATFORM": "xcb", "LC_ALL": "C.UTF-8"}
        # Unbuffered, so that the button's place is read as soon as it is printed.
        process = subprocess.Popen([sys.argv[1]], env=environment, stdout=subprocess.PIPE, bufsize=0)
        try:
            lines = read_lines(process, SECONDS, until="answer ")
            if lines and lines[-1].startswith("answer "):
                left, top, width, height = (int(value) for value in lines[-1].split()[1:])
                for command in (["mousemove", "--sync", str(left + width // 2), str(top + height // 2)],
                                ["click", "1"]):
                    done = x.xdotool(*command)
                    assert done.returncode == 0, (command, done.stderr)
                lines += read_lines(process, SECONDS)
            process.wait(timeout=SECONDS)
        except subprocess.TimeoutExpired:
            lines.append("the test did not end")
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
    print("\n".join(lines))
    assert any(line.startswith("answer ") for line in lines), "the question did not come"
    assert process.returncode == 0, process.returncode
    print("ok")


if __name__ == "__main__":
    main()

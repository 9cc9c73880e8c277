"""Cancels a slow scan in the real program on a private X server, as a person would: the scanner button,
"Scannen" in the scanner's panel, then a click on "Abbrechen" in the transfer window while SANE's test
backend still needs some twelve seconds for the page. The transfer window must be gone within two seconds
of the click (a bound against a hang, not a speed figure), and the program must then close with its close
button while the cancelled scan still reads, and end with exit code 0 and no leak of the program's own
(the leak checker also lists blocks of camera and port drivers that the camera library unloaded, which no
longer have a name to tell them by).

Usage: cancel_slow_scan.py <program>"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "scripts"))
from leak_report import REPORT_ONLY, own_leaks  # noqa: E402
from xdisplay import CLOSE_BUTTON, XServer, program_environment  # noqa: E402

SECONDS = 120  # start-up and exit under the sanitizers on a slow machine
# The scanner button on a 1024 x 768 desktop: the skin origin (112, 84) plus the middle of its label.
SCANNER_BUTTON = (112 + 23, 84 + 85)
# "Abbrechen" in the transfer window, as parts of the window's width and height (its dialog template:
# 300 x 96 units, the button 80 x 26 at 110, 56).
CANCEL_IN_TRANSFER = (150 / 300, 69 / 96)
# A 50 mm square in colour at the panel's first resolution (150 dpi) is some 64 buffers of 4096 bytes,
# each delayed 0.2 s.
SLOW_SCANNER = """number_of_devices 1
geometry_max 50.0
test-picture "Color pattern"
read-limit true
read-limit-size 4096
read-delay true
read-delay-duration 200000
"""


def geometry(x, window):
    values = dict(line.split("=", 1) for line in x.xdotool("getwindowgeometry", "--shell", window).stdout.split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def scan_and_cancel(x, process):
    """None when the cancel ended the wait in time, else what went wrong."""
    # The splash covers the main window for a while; a click on the black band closes it sooner.
    deadline = time.monotonic() + SECONDS
    panel = None
    while panel is None and time.monotonic() < deadline and process.poll() is None:
        x.xdotool("mousemove", "4", "4", "click", "1")
        time.sleep(0.5)
        x.xdotool("mousemove", str(SCANNER_BUTTON[0]), str(SCANNER_BUTTON[1]), "click", "1")
        panel = x.wait_for_window("Scannen", process, 3)
    if panel is None:
        return "the scanner button showed no panel"
    # "Scannen" is the panel's default button.
    x.xdotool("windowfocus", "--sync", panel)
    x.xdotool("key", "Return")
    transfer = x.wait_for_window("Scannen …", process, SECONDS)
    if transfer is None:
        return "no transfer window"
    time.sleep(1)
    left, top, width, height = geometry(x, transfer)
    clicked = time.monotonic()
    x.xdotool("mousemove", str(left + int(width * CANCEL_IN_TRANSFER[0])),
              str(top + int(height * CANCEL_IN_TRANSFER[1])), "click", "1")
    while x.windows("Scannen …"):
        if time.monotonic() - clicked > 2:
            return "the transfer window was still there two seconds after the click on Abbrechen"
        time.sleep(0.05)
    print(f"the transfer window went {time.monotonic() - clicked:.2f} s after the click")
    return None


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder, XServer(1024, 768) as x:
        scanners = os.path.join(folder, "sane")
        os.makedirs(scanners)
        with open(os.path.join(scanners, "dll.conf"), "w") as conf:
            conf.write("test\n")
        with open(os.path.join(scanners, "test.conf"), "w") as conf:
            conf.write(SLOW_SCANNER)
        environment = program_environment(folder, x.display)
        environment["SANE_CONFIG_DIR"] = scanners
        environment["LC_ALL"] = "C.UTF-8"
        # Leaks are judged below, from the report.
        environment["LSAN_OPTIONS"] = environment.get("LSAN_OPTIONS", "") + REPORT_ONLY
        errors_path = os.path.join(folder, "errors.txt")
        errors = open(errors_path, "w")
        process = subprocess.Popen([program], env=environment, stderr=errors)
        try:
            if x.wait_for_window("Vellumcraft", process, SECONDS) is None:
                errors.flush()
                with open(errors_path, errors="replace") as report:
                    print(f"no main window; the program ended with {process.poll()}\n{report.read()}")
                return 1
            failure = scan_and_cancel(x, process)
            if failure:
                print(failure)
                return 1
            closed = time.monotonic()
            while process.poll() is None and time.monotonic() - closed < SECONDS:
                x.xdotool("mousemove", str(CLOSE_BUTTON[0]), str(CLOSE_BUTTON[1]), "click", "1")
                time.sleep(0.5)
            if process.poll() is None:
                print("the program did not end while the cancelled scan still read")
                return 1
            print(f"the program ended {time.monotonic() - closed:.1f} s after the first click on close")
            errors.close()
            with open(errors_path, errors="replace") as report:
                text = report.read()
            if process.returncode != 0:
                print(f"the program ended with {process.returncode}\n{text}")
                return 1
            leaks = own_leaks(text)
            if leaks:
                print("the program leaked:\n" + "\n".join(leaks))
                return 1
            return 0
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
            errors.close()


if __name__ == "__main__":
    sys.exit(main())

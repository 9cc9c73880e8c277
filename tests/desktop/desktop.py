"""The desktop a new user sits at: a private X server of 1024 x 768 with no window manager, the program
started there with an empty home, real mouse and keyboard input through xdotool, and screenshots through
ImageMagick. Shared by the road and the program tests; a test that serves mail enters a private network
first."""

import fcntl
import os
import re
import socket
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from leak_report import REPORT_ONLY, own_leaks  # noqa: E402
from xdisplay import XServer, program_environment  # noqa: E402

from pictures import Picture, changed_outside  # noqa: E402

SCREEN = (1024, 768)
# The skin's top-left corner on a 1024 x 768 screen: ((1024 - 800) / 2, (768 - 600) / 2).
SKIN = (112, 84)
MAIN_TITLE = "Vellumcraft"
# The tools' own messages stay in one language whatever the machine says.
TOOL_LOCALE = {"LC_ALL": "C.UTF-8"}
NAMESPACE_MARK = "VC_PRIVATE_NETWORK"
# How long a step waits for the state it needs: far above what any step takes on a loaded machine. A wait
# ends as soon as the state is there, so only a failing step waits it out.
PATIENCE = 120


class LegFailure(Exception):
    """What a user would have seen go wrong."""


def skin(x, y):
    """Screen point of a skin point."""
    return SKIN[0] + x, SKIN[1] + y


# The main window's mode, extras and close buttons, and the new user's A4 page on its canvas: the same for
# every test that drives the program's main window.
EDIT_MODE = skin(46, 249)
NORMAL_MODE = skin(117, 249)
INTERNET = skin(53, 343)
BIBLIOTHEK = skin(117, 343)
CLOSE = skin(793, 14)
PAGE = (440, 124, 747, 559)


def bring_loopback_up():
    """A new network namespace starts with its loopback interface down."""
    get_flags, set_flags, up = 0x8913, 0x8914, 0x1
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        request = struct.pack("16sH22x", b"lo", 0)
        flags = struct.unpack("16sH22x", fcntl.ioctl(probe, get_flags, request))[1]
        fcntl.ioctl(probe, set_flags, struct.pack("16sH22x", b"lo", flags | up))


def private_displays():
    """Display numbers for a server in a private network: far above those that servers outside count up to
    from :0, beginning at a place of this process's own, so that two roads seldom try the same one."""
    first = 1000 + os.getpid() % 1000
    return [*range(first, 2000), *range(1000, first)]


def enter_private_network():
    """Starts the running script again, once, inside a private user and network namespace, where it may
    serve port 25 of its own loopback without touching the machine's."""
    if os.environ.get(NAMESPACE_MARK):
        bring_loopback_up()
        return
    os.environ[NAMESPACE_MARK] = "1"
    unshare = "/usr/bin/unshare"
    # Root may make a network namespace by itself; a user namespace, which others need for it, cannot be made
    # inside a chroot.
    user_namespace = [] if os.geteuid() == 0 else ["--map-root-user"]
    os.execv(unshare, [unshare, *user_namespace, "--net", sys.executable, *sys.argv])


def start_mail_server(folder):
    """aiosmtpd on 127.0.0.1:25 of the private network, storing each message in a Maildir."""
    server = subprocess.Popen([sys.executable, "-u", "-m", "aiosmtpd", "-n", "-l", "127.0.0.1:25", "-c",
                               "aiosmtpd.handlers.Mailbox", folder],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        try:
            socket.create_connection(("127.0.0.1", 25), timeout=1).close()
            return server
        except OSError:
            time.sleep(0.2)
    server.kill()
    raise LegFailure("the mail server did not start on 127.0.0.1:25")


def run_check(prefix, program, results, check, every_window=False):
    """check(desktop, folder) on a desktop of its own in a temporary folder; a failure's screenshot is kept
    in results as failure.png and the program's last output printed. The exit code of a test script."""
    os.makedirs(results, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix=prefix) as folder, \
            Desktop(folder, program, every_window=every_window) as d:
        try:
            check(d, folder)
        except LegFailure as failure:
            d.save_shot(os.path.join(results, "failure.png"))
            print("{}\n{}".format(failure, d.output_tail()))
            return 1
    print("ok")
    return 0


class Desktop:
    """every_window: the windows that have no name of their own but the program's (the skinned panels and
    dialogs, tool tips) count as windows too; without it only the titled ones do."""

    def __init__(self, folder, program, every_window=False):
        self.folder = folder
        self.program = program
        self.every_window = every_window
        self.home_root = os.path.join(folder, "user")
        self.server = XServer(1024, 768, private_displays() if os.environ.get(NAMESPACE_MARK) else None)
        self.process = None
        self.output = None
        self.log = None

    def __enter__(self):
        self.server.__enter__()
        self.environment = program_environment(self.home_root, self.server.display)
        self.environment.update(TOOL_LOCALE)
        # The only scanner is SANE's test backend; the scanning legs write its settings.
        scanners = os.path.join(self.folder, "sane")
        os.makedirs(scanners)
        with open(os.path.join(scanners, "dll.conf"), "w") as backends:
            backends.write("test\n")
        self.environment["SANE_CONFIG_DIR"] = scanners
        # The scanner and camera legs load drivers whose leaks have no name left at the exit.
        self.environment["LSAN_OPTIONS"] = self.environment.get("LSAN_OPTIONS", "") + REPORT_ONLY
        return self

    def __exit__(self, *exc):
        self.kill()
        self.server.__exit__(*exc)

    @property
    def home(self):
        return self.environment["HOME"]

    # The program

    def write_settings(self, sections):
        """The program's settings file before its start: {section: {key: value}}."""
        folder = os.path.join(self.environment["XDG_CONFIG_HOME"], "Morrowgate")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "Vellumcraft.conf"), "w") as conf:
            for section, values in sections.items():
                conf.write("[{}]\n".format(section))
                conf.writelines("{}={}\n".format(key, value) for key, value in values.items())

    def start(self, *arguments):
        self.log = os.path.join(self.folder, "program-{}.log".format(time.monotonic_ns()))
        self.output = open(self.log, "w")
        self.process = subprocess.Popen([self.program, *arguments], env=self.environment, cwd=self.home,
                                        stdout=self.output, stderr=subprocess.STDOUT)

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait_for_exit(self, seconds):
        """The program's exit code once it ended; a leak of the program's own fails."""
        try:
            code = self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            raise LegFailure("the program is still running {} s after it was told to end".format(seconds))
        finally:
            self.output.close()
        with open(self.log, errors="replace") as report:
            leaks = own_leaks(report.read())
        if leaks:
            raise LegFailure("the program leaked:\n" + "\n".join(leaks))
        return code

    def close_program(self, seconds=PATIENCE):
        """The close button; a question whether to save the page is answered with No. The program must end
        with exit code 0."""
        self.click(*CLOSE)
        question = self.wait("the end or the question whether to save",
                             lambda: self.dialogs(MAIN_TITLE) or not self.running())
        if question is not True:
            self.wait_for_keys("the question to take the keys", question[0])
            self.key("alt+n")
        code = self.wait_for_exit(seconds)
        if code != 0:
            raise LegFailure("the program ended with exit code {}:\n{}".format(code, self.output_tail()))

    def output_tail(self, characters=3000):
        """The end of what the running program wrote, for a failure's message."""
        if not self.output.closed:
            self.output.flush()
        with open(self.log, errors="replace") as log:
            return log.read()[-characters:]

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait()
        if self.output:
            self.output.close()

    # Seeing

    def shot(self):
        # A grab now and then waits for the busy server far longer than any leg; the next one does not.
        command = ["import", "-display", self.server.display, "-window", "root", "-depth", "8", "ppm:-"]
        for _ in range(3):
            try:
                return Picture(subprocess.run(command, env=self.tool_environment(), check=True,
                                              capture_output=True, timeout=15).stdout)
            except (subprocess.TimeoutExpired, subprocess.CalledProcessError):
                continue
        raise LegFailure("the screen could not be grabbed three times in a row")

    def save_shot(self, path):
        subprocess.run(["import", "-display", self.server.display, "-window", "root", path],
                       env=self.tool_environment(), check=False)

    def windows(self):
        """(id, title, x, y, width, height) of every visible top-level window of the display, in their
        stacking order. One question: the geometries of the windows found, then their names."""
        lines = self.xdotool("search", "--onlyvisible", "--name", "" if self.every_window else ".",
                             "getwindowgeometry", "--shell", "%@", "getwindowname", "%@").split("\n")
        geometries = []
        while lines and lines[0].startswith("WINDOW="):
            geometries.append(dict(line.split("=", 1) for line in lines[:6]))
            lines = lines[6:]
        names = lines[:len(geometries)]
        if len(names) < len(geometries):
            return self.windows()  # a window went between the two questions
        return [(g["WINDOW"], name, int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"]))
                for g, name in zip(geometries, names)]

    def main_window_shows(self):
        """The screenshot and the full-screen windows once the main window shows (the skin's light panel
        left of the page, where the splash is black), else None."""
        shot = self.shot()
        if sum(shot.pixel(250, 480)) < 500:
            return None
        mains = [w for w in self.windows() if (w[4], w[5]) == SCREEN]
        return (shot, mains) if mains else None

    def wait_for_main_window(self, box, seconds=PATIENCE):
        """The screenshot once the main window shows and box has settled."""
        self.wait("the main window", self.main_window_shows, seconds)
        return self.settle(box)

    def dialogs(self, title=None):
        """Visible windows other than the full-screen main window, optionally of one title; a title ending
        in * stands for every title that begins with the rest."""
        def titled(name):
            return title is None or name == title or (title.endswith("*") and name.startswith(title[:-1]))
        return [w for w in self.windows() if (w[4], w[5]) != SCREEN and titled(w[1])]

    def wait(self, what, condition, seconds=PATIENCE):
        """Polls condition until it gives something true, which it returns; fails with what was awaited."""
        deadline = time.monotonic() + seconds
        while True:
            result = condition()
            if result:
                return result
            if not self.running() and self.process is not None:
                server = self.server.process.poll()
                raise LegFailure("the program ended (exit code {}) while waiting for {}{}:\n{}".format(
                    self.process.returncode, what, "" if server is None else
                    ", and the X server too (exit code {})".format(server), self.output_tail()))
            if time.monotonic() > deadline:
                raise LegFailure("waited {} s in vain for {}".format(seconds, what))
            time.sleep(0.2)

    def wait_for_shot(self, what, test, seconds=PATIENCE):
        """The first screenshot that passes test."""
        def passing_shot():
            shot = self.shot()
            return shot if test(shot) else None
        return self.wait(what, passing_shot, seconds)

    def wait_for_dialog(self, what, title=None, seconds=PATIENCE, known=()):
        """A shown dialog, optionally of a title, that is not among the known ones (ids)."""
        return self.wait(what, lambda: next((w for w in self.dialogs(title) if w[0] not in known), None),
                         seconds)

    def wait_for_keys(self, what, window, seconds=PATIENCE):
        """Waits until the window has the keyboard focus: a window is shown before it takes the keys, and a
        key pressed between the two goes to the window before it."""
        self.wait(what, lambda: self.xdotool("getwindowfocus").strip() == window[0], seconds)

    def wait_until_gone(self, what, title=None, seconds=PATIENCE):
        self.wait(what, lambda: not self.dialogs(title), seconds)

    def wait_until_closed(self, what, window, seconds=PATIENCE):
        """Until the one window is no longer shown."""
        self.wait(what, lambda: all(w[0] != window[0] for w in self.windows()), seconds)

    def wait_for_change(self, what, box, before, seconds=PATIENCE):
        """The first screenshot whose box differs from the picture before."""
        return self.wait_for_shot(what, lambda shot: shot.crop(box).pixels != before.pixels, seconds)

    def settle(self, box=None, seconds=PATIENCE):
        """The screenshot once box (or the whole screen) has looked the same on two grabs in a row."""
        def part(shot):
            return shot.crop(box).pixels if box else shot.pixels
        return self.settled("the screen to settle", lambda previous, current: part(previous) == part(current),
                            seconds)

    def settle_outside(self, windows, seconds=PATIENCE, grabs=2):
        """The screenshot once the screen has looked the same outside the windows on grabs in a row, 0.3 s
        apart; more grabs outlast a repaint that a loaded machine delays."""
        return self.settled("the screen outside the windows to settle", lambda previous, current:
                            changed_outside(previous, current, windows) is None, seconds, grabs)

    def settled(self, what, same, seconds, grabs=2):
        previous = self.shot()
        alike = 1

        def steady():
            nonlocal previous, alike
            time.sleep(0.3)
            current = self.shot()
            alike = alike + 1 if same(previous, current) else 1
            previous = current
            return current if alike >= grabs else None
        return self.wait(what, steady, seconds)

    # Acting

    def click(self, x, y, button=1):
        self.xdotool("mousemove", "--sync", str(x), str(y))
        self.xdotool("click", str(button))

    def click_in(self, window, dx, dy):
        """A click at (dx, dy) from the top-left corner of the window."""
        self.click(window[2] + dx, window[3] + dy)

    def drag(self, start, end, steps=10):
        """A press at start, a move in steps and a release at end, as a hand drags."""
        self.xdotool("mousemove", "--sync", str(start[0]), str(start[1]))
        self.xdotool("mousedown", "1")
        for step in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * step // steps
            y = start[1] + (end[1] - start[1]) * step // steps
            self.xdotool("mousemove", "--sync", str(x), str(y))
            time.sleep(0.05)
        time.sleep(0.2)
        self.xdotool("mouseup", "1")

    def key(self, *keys):
        self.xdotool("key", "--delay", "60", *keys)

    def type(self, text):
        # A character the keyboard map lacks (ü, ß) goes out on a key xdotool binds to it for half the delay
        # after the press: a program slower than that to read the press finds the key unbound and gets
        # nothing. Such characters go one by one with a long delay.
        for run in re.findall(r"[\x00-\x7f]+|[^\x00-\x7f]", text):
            self.xdotool("type", "--delay", "40" if run.isascii() else "1000", run)

    # Tools

    def tool_environment(self):
        return {**os.environ, **TOOL_LOCALE, "DISPLAY": self.server.display}

    def run_tool(self, command):
        return subprocess.run(command, env=self.tool_environment(), check=True, capture_output=True).stdout

    def xdotool(self, *arguments):
        done = subprocess.run(["xdotool", *arguments], env=self.tool_environment(), capture_output=True,
                              text=True)
        return done.stdout if done.returncode == 0 else ""

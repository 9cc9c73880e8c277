"""A private X server (Xvfb) for tests and tools that run the real program."""

import os
import subprocess
import time

# The main window's close button on a 1024 x 768 desktop: the skin origin (112, 84) plus the button's
# place (785, 6) and half its 16 x 16 shape.
CLOSE_BUTTON = (112 + 785 + 8, 84 + 6 + 8)


class XServer:
    """Xvfb on a free display at the given size, 24 bits deep; stopped on leaving the with block.
    displays: the numbers to try in turn instead of the first free one. A server in a private network
    namespace needs them: it sees none of the other servers' sockets and so takes :0, whose socket file and
    lock file in /tmp it then shares with every other :0."""

    def __init__(self, width=1024, height=768, displays=None):
        self.size = f"{width}x{height}x24"
        self.displays = displays
        self.process = None
        self.display = None

    def __enter__(self):
        for number in self.displays or [None]:
            if number is not None and (os.path.exists(f"/tmp/.X{number}-lock") or
                                       os.path.exists(f"/tmp/.X11-unix/X{number}")):
                continue
            if self._start([] if number is None else [f":{number}"]):
                return self
        raise RuntimeError("Xvfb did not start")

    def _start(self, display):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", *display, "-displayfd", str(write_end), "-screen", "0", self.size, "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.process.kill()
            self.process.wait()
            return False
        self.display = f":{number}"
        return True

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait()

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env={**os.environ, "DISPLAY": self.display},
                              capture_output=True, text=True)

    def windows(self, title):
        """The ids of the visible windows of that exact title."""
        found = self.xdotool("search", "--onlyvisible", "--name", f"^{title}$")
        return found.stdout.split() if found.returncode == 0 else []

    def wait_for_window(self, title, process, seconds, known=()):
        """The id of a visible window of that exact title that is not among the known ones, once it is
        there; None when the time is up or the process ended first."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and process.poll() is None:
            new = [window for window in self.windows(title) if window not in known]
            if new:
                return new[0]
            time.sleep(0.2)
        return None


class WindowManager:
    """A standard window manager (openbox) on the server's display, entered once it manages windows (its
    check window stands on the root window) and ended on leaving the with block. Its settings, cache and
    messages stay below folder."""

    def __init__(self, server, folder, seconds=30):
        self.server = server
        self.folder = folder
        self.seconds = seconds
        self.process = None

    def __enter__(self):
        environment = dict(os.environ, DISPLAY=self.server.display)
        for name in ("HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"):
            environment[name] = os.path.join(self.folder, name.lower())
            os.makedirs(environment[name], mode=0o700, exist_ok=True)
        messages = os.path.join(self.folder, "messages")
        with open(messages, "wb") as output:
            self.process = subprocess.Popen(["openbox", "--sm-disable"], env=environment, stdout=output,
                                            stderr=output)
        deadline = time.monotonic() + self.seconds
        while time.monotonic() < deadline and self.process.poll() is None:
            check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=environment,
                                   capture_output=True, text=True)
            if "window id" in check.stdout:
                return self
            time.sleep(0.1)
        self.__exit__()
        with open(messages, errors="replace") as output:
            raise RuntimeError("the window manager did not start:\n" + output.read())

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait()


def program_environment(folder, display):
    """The environment of a program run that touches nothing of the user's: its own home, settings,
    data and runtime folder below folder."""
    environment = dict(os.environ)
    for name in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"):
        path = os.path.join(folder, name.lower())
        os.makedirs(path, mode=0o700, exist_ok=True)
        environment[name] = path
    environment["DISPLAY"] = display
    environment["QT_QPA_PLATFORM"] = "xcb"
    return environment

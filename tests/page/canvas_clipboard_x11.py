"""The page clipboard between processes under a private X server, checked with xclip:
canvas_clipboard_x11.py PEER. After a copy the clipboard lists the format and xclip reads the payload;
a second process pastes it; bytes that xclip sets paste as well."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))
from xdisplay import XServer  # noqa: E402

MIME = 'application/x-qt-windows-mime;value="QZ20"'


def run_xclip(env, *args, data=None):
    return subprocess.run(["xclip", "-selection", "clipboard", *args], env=env, input=data,
                          capture_output=True, timeout=60)


def clipboard_once(env, test, what):
    """The clipboard's payload in the format once test passes on it: its owner takes the clipboard a moment
    after it says so (the copier) or ends (xclip, which serves it from a process of its own)."""
    deadline = time.monotonic() + 120
    while True:
        read = run_xclip(env, "-t", MIME, "-o").stdout
        if test(read):
            return read
        assert time.monotonic() < deadline, f"no {what} on the clipboard: {read.hex()}"
        time.sleep(0.2)


def paste(peer, env):
    result = subprocess.run([peer, "paste"], env=env, capture_output=True, timeout=120)
    return result.stdout.decode("utf-8").strip()


def main():
    peer = sys.argv[1]
    expected_text = "Grüße & \"Küsse\""
    with XServer() as server:
        env = dict(os.environ, DISPLAY=server.display, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")
        copier = subprocess.Popen([peer, "copy"], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        payload = bytes.fromhex(copier.stdout.readline().decode().strip())
        assert payload[:4] == b"\0\0\0\0", "a text object's kind comes first"
        clipboard_once(env, lambda data: data, "copied object")
        targets = run_xclip(env, "-t", "TARGETS", "-o").stdout.decode()
        assert MIME in targets.splitlines(), targets
        read = run_xclip(env, "-t", MIME, "-o").stdout
        assert read[:len(payload)] == payload[:len(read)] and len(read) >= len(payload.rstrip(b"\0")), \
            (read.hex(), payload.hex())
        pasted = paste(peer, env)
        assert pasted == expected_text, pasted
        copier.stdin.close()
        copier.wait(timeout=30)

        setter = subprocess.Popen(["xclip", "-selection", "clipboard", "-t", MIME, "-i"], env=env,
                                  stdin=subprocess.PIPE)
        setter.communicate(read, timeout=60)
        clipboard_once(env, lambda data: data == read, "payload that xclip set")
        pasted = paste(peer, env)
        assert pasted == expected_text, pasted
    print("ok")


if __name__ == "__main__":
    main()

"""The send-mail sheet while its mail is sent, seen from another process under a private X server:
mail_sending_x11.py HELPER [PICTURE]. A slow SMTP server on 127.0.0.1 takes the mail, reading its body
in small pieces; screenshots taken while it reads must show the sheet with its status text and a
progress bar that has advanced from one to the next. With PICTURE the sheet of the first screenshot is
saved there as a PNG file."""

import os
import socket
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "platform", "ui"))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))
from real_drop_x11 import read_lines  # noqa: E402
from screen_pixels import Screenshot  # noqa: E402
from xdisplay import XServer  # noqa: E402

REPLY_DELAY = 0.4  # seconds before each reply
PIECE = 32 * 1024  # bytes of the body read at a time
PIECE_DELAY = 0.02


class SlowSmtpServer(threading.Thread):
    """Takes one mail on a free port, answering slowly. It stops reading the body at each of the byte
    counts in stops, sets held, and reads on once go_on is set: the screenshots are taken while the
    client waits, whatever they take on a loaded machine."""

    def __init__(self, stops):
        super().__init__(daemon=True)
        self.stops = list(stops)
        self.held = threading.Event()
        self.go_on = threading.Event()
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(1)
        self.port = self.listener.getsockname()[1]
        self.reading_body = threading.Event()
        self.mail_taken = threading.Event()

    def run(self):
        connection, _ = self.listener.accept()
        with connection:
            def reply(text):
                time.sleep(REPLY_DELAY)
                connection.sendall(text.encode() + b"\r\n")

            reply("220 langsam.example.org ESMTP")
            pending = b""
            while True:
                while b"\r\n" not in pending:
                    data = connection.recv(4096)
                    if not data:
                        return
                    pending += data
                line, pending = pending.split(b"\r\n", 1)
                command = line[:4].upper()
                if command == b"DATA":
                    reply("354 End data with <CR><LF>.<CR><LF>")
                    self.reading_body.set()
                    body = pending
                    while not body.endswith(b"\r\n.\r\n"):
                        if self.stops and len(body) >= self.stops[0]:
                            self.stops.pop(0)
                            self.held.set()
                            self.go_on.wait()
                            self.go_on.clear()
                        time.sleep(PIECE_DELAY)
                        data = connection.recv(PIECE)
                        if not data:
                            return
                        body += data
                    pending = b""
                    self.mail_taken.set()
                    reply("250 OK")
                elif command == b"QUIT":
                    reply("221 Bye")
                    return
                else:
                    reply("250 OK")


def main():
    helper = sys.argv[1]
    picture = sys.argv[2] if len(sys.argv) > 2 else None
    # The body is about 8.2 MB: one screenshot early in it, one late.
    server = SlowSmtpServer(share * 8_200_000 for share in (0.05, 0.9))
    server.start()
    with XServer(1024, 768) as x:
        environment = {**os.environ, "DISPLAY": x.display, "QT_QPA_PLATFORM": "xcb"}
        # Unbuffered, so that each line is read as soon as it is printed.
        process = subprocess.Popen([helper, str(server.port)], env=environment, stdout=subprocess.PIPE,
                                   bufsize=0)
        try:
            facts = {}
            for line in read_lines(process, 60, until="sending"):
                name, *values = line.split()
                facts[name] = tuple(int(value) for value in values)
            assert {"sheet", "status", "bar", "face", "fill"} <= facts.keys(), facts
            assert server.reading_body.wait(60), "the mail's body never came"
            shots = []
            for _ in range(2):
                assert server.held.wait(120), "the server did not come to its next stop in the body"
                server.held.clear()
                assert not server.mail_taken.is_set(), "the mail went before the screenshots"
                shots.append(Screenshot(x.display))
                server.go_on.set()
            assert server.mail_taken.wait(120), "the mail was not taken"
            lines = read_lines(process, 60, until="done")
            assert lines and lines[-1] == "done", lines
        finally:
            process.wait(timeout=60)
        assert process.returncode == 0, process.returncode

    filled = [shot.count(facts["bar"], facts["fill"]) for shot in shots]
    assert 0 < filled[0] < filled[1], f"the bar did not advance while the mail was sent: {filled}"
    for shot in shots:
        status = facts["status"]
        area = status[2] * status[3]
        background = shot.count(status, facts["face"])
        assert background > area // 3, "the sheet's face is not on the screen"
        assert area - background > 30, "the status shows no text"
    if picture:
        shots[0].save(facts["sheet"], picture)
    print("ok")


if __name__ == "__main__":
    main()

"""Writes JPEG files for the fuzzers of the thumbnail decoders: make_jpeg_seeds.py FOLDER.

cjpeg and jpegtran make them in every sampling, with restart intervals, optimised and progressive, with
arithmetic coding, in grey and at odd sizes; cut and bit-flipped copies follow, and baseline files whose
first AC table claims more codes of length 1 than fit, and one whose chroma table makes its coefficients
leave 16 bits."""
import os
import subprocess
import sys

CJPEG_VARIANTS = [
    ("420", ["-sample", "2x2"]),
    ("422", ["-sample", "2x1"]),
    ("440", ["-sample", "1x2"]),
    ("444", ["-sample", "1x1"]),
    ("411", ["-sample", "4x1"]),
    ("grey", ["-grayscale"]),
    ("rgb", ["-rgb"]),
    ("restart-1-mcu", ["-sample", "2x2", "-restart", "1B"]),
    ("restart-3-mcus", ["-sample", "1x1", "-restart", "3B"]),
    ("restart-row", ["-grayscale", "-restart", "1"]),
    ("quality-1", ["-quality", "1"]),
    ("quality-100", ["-quality", "100", "-sample", "1x1"]),
    ("optimized", ["-optimize"]),
    ("progressive", ["-progressive"]),
    ("arithmetic", ["-arithmetic"]),
]
JPEGTRAN_VARIANTS = [
    ("progressive", ["-progressive"]),
    ("optimized", ["-optimize"]),
    ("restart", ["-restart", "2B"]),
    ("grey", ["-grayscale"]),
    ("arithmetic", ["-arithmetic"]),
    ("rotated", ["-rotate", "90"]),
]
SIZES = [(40, 24), (17, 9), (1, 1)]


def ppm(width, height):
    """Gradients, hard edges and a little grain, so that coefficients take short and long codes."""
    pixels = bytearray()
    grain = 7
    for y in range(height):
        for x in range(width):
            grain = (grain * 1103515245 + 12345) % 2**32
            noise = (grain >> 27) - 16
            edge = 90 if (x // 5 + y // 4) % 2 else 0
            pixels += bytes(max(0, min(255, v)) for v in
                            (x * 255 // width + noise, y * 255 // height + edge - 45 + noise, (x + y) * 9 % 256))
    return b"P6\n%d %d\n255\n" % (width, height) + bytes(pixels)


def checker_ppm(width, height, square):
    """Red and blue squares: chroma that changes as much as it can."""
    red, blue = bytes([255, 0, 0]), bytes([0, 0, 255])
    return b"P6\n%d %d\n255\n" % (width, height) + b"".join(
        red if (x // square + y // square) % 2 else blue for y in range(height) for x in range(width))


def run(command, env, stdin=None):
    return subprocess.run(command, input=stdin, stdout=subprocess.PIPE, check=True, env=env).stdout


def segments(jpeg):
    """(marker, start of its length field, end) of each segment before the first scan's data."""
    at = 2
    while at + 4 <= len(jpeg) and jpeg[at] == 0xFF:
        marker = jpeg[at + 1]
        end = at + 2 + int.from_bytes(jpeg[at + 2:at + 4], "big")
        yield marker, at + 2, end
        if marker == 0xDA:
            return
        at = end


def crowded_first_ac_table(jpeg, moved):
    """The file with `moved` codes of its first AC table taken from the longest lengths to length 1: the
    count of codes and the segment's length stay, but more codes of one length than fit."""
    out = bytearray(jpeg)
    for marker, start, end in segments(jpeg):
        at = start + 2
        while marker == 0xC4 and at < end:
            table_class = out[at] >> 4
            counts = at + 1
            total = sum(out[counts:counts + 16])
            if table_class == 1:
                left = moved
                for length in range(16, 1, -1):
                    take = min(left, out[counts + length - 1])
                    out[counts + length - 1] -= take
                    out[counts] += take
                    left -= take
                return bytes(out)
            at = counts + 16 + total
    raise ValueError("no AC table")


def chroma_table_of_255s(jpeg):
    """The file with its second quantisation table all 255s."""
    out = bytearray(jpeg)
    for marker, start, end in segments(jpeg):
        at = start + 2
        while marker == 0xDB and at < end:
            wide = out[at] >> 4
            if out[at] & 15 == 1:
                out[at + 1:at + 65] = bytes([255] * 64) if not wide else bytes([0, 255] * 64)
                return bytes(out)
            at += 1 + 64 * (2 if wide else 1)
    raise ValueError("no second quantisation table")


def main(folder):
    env = dict(os.environ, LC_ALL="C.UTF-8")

    def write(name, data):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)

    for width, height in SIZES:
        source = ppm(width, height)
        for name, options in CJPEG_VARIANTS:
            write(f"cjpeg-{name}-{width}x{height}.jpg", run(["cjpeg"] + options, env, source))
    baseline = run(["cjpeg", "-sample", "2x2"], env, ppm(*SIZES[0]))
    for name, options in JPEGTRAN_VARIANTS:
        write(f"jpegtran-{name}.jpg", run(["jpegtran"] + options, env, baseline))
    write("cut.jpg", baseline[:len(baseline) * 2 // 3])
    for bit in (1, 7):
        flipped = bytearray(baseline)
        flipped[len(baseline) * 3 // 4] ^= 1 << bit
        write(f"flipped-bit-{bit}.jpg", bytes(flipped))
    for moved in (3, 150):
        write(f"ac-table-{moved}-codes-of-length-1.jpg", crowded_first_ac_table(baseline, moved))
    checker = run(["cjpeg", "-quality", "100", "-sample", "2x2"], env, checker_ppm(64, 48, 8))
    write("chroma-table-of-255s.jpg", chroma_table_of_255s(checker))


if __name__ == "__main__":
    main(sys.argv[1])

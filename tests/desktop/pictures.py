"""Screen pictures as a user compares them: pixels, means of areas, the ink of a line of text, the
block-wise likeness of two renderings of one page, and where two screenshots differ. Pictures come from
ImageMagick as binary PPM."""

import os
import subprocess

# The largest block difference of two renderings of one page: block means differ by font smoothing and
# scaling only, while a photo moved or stretched by a few millimetres moves whole blocks much further.
SAME_PAGE = 40


class Picture:
    """An RGB picture: width, height and the rows of bytes of a binary PPM."""

    def __init__(self, ppm):
        # Four fields separated by whitespace; exactly one whitespace byte ends the last, and the pixels,
        # which may begin with bytes that look like whitespace, follow.
        fields, at = [], 0
        while len(fields) < 4:
            while ppm[at:at + 1].isspace():
                at += 1
            end = at
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[at:end])
            at = end + 1
        magic, width, height, depth = fields
        if magic != b"P6" or depth != b"255":
            raise ValueError("not an 8-bit binary PPM")
        self.width, self.height = int(width), int(height)
        self.pixels = ppm[at:at + self.width * self.height * 3]
        if len(self.pixels) != self.width * self.height * 3:
            raise ValueError("a PPM cut short")

    @classmethod
    def of_file(cls, path, size=None):
        """Any picture ImageMagick reads, optionally scaled to size (width, height) exactly."""
        command = ["/usr/bin/convert", path, "-background", "white", "-flatten"]
        if size:
            command += ["-resize", "{}x{}!".format(*size)]
        return cls(subprocess.run(command + ["-depth", "8", "ppm:-"], check=True, capture_output=True).stdout)

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def save(self, path):
        """The picture as a file of the type its name gives, written by ImageMagick."""
        header = "P6 {} {} 255\n".format(self.width, self.height).encode()
        subprocess.run(["/usr/bin/convert", "ppm:-", path], input=header + self.pixels, check=True,
                       env={**os.environ, "LC_ALL": "C.UTF-8"})

    def crop(self, box):
        """The part inside box (left, top, right, bottom), right and bottom excluded."""
        left, top, right, bottom = box
        rows = [self.pixels[3 * (y * self.width + left):3 * (y * self.width + right)] for y in range(top, bottom)]
        header = "P6 {} {} 255\n".format(right - left, bottom - top).encode()
        return Picture(header + b"".join(rows))

    def mean(self, box=None):
        """The mean colour of the box, or of the whole picture."""
        part = self.crop(box) if box else self
        count = part.width * part.height
        return tuple(sum(part.pixels[channel::3]) / count for channel in range(3))

    def spread(self, box):
        """The mean distance of the box's pixels from their mean colour: 0 for a flat area, large for a
        photograph."""
        part = self.crop(box)
        mean = part.mean()
        total = 0
        for i in range(0, len(part.pixels), 3):
            total += sum(abs(part.pixels[i + c] - mean[c]) for c in range(3))
        return total / (part.width * part.height * 3)

    def count(self, box, colour):
        """How many pixels of the box have exactly that colour."""
        part = self.crop(box)
        return sum(1 for i in range(0, len(part.pixels), 3) if tuple(part.pixels[i:i + 3]) == tuple(colour))

    def ink_columns(self, box, darkness=300):
        """For each column of the box, whether a pixel in it is darker than darkness (sum of channels)."""
        left, top, right, bottom = box
        return [any(sum(self.pixel(x, y)) < darkness for y in range(top, bottom)) for x in range(left, right)]

    def ink_box(self, box, darkness=300):
        """The smallest box around the dark pixels inside box, or None."""
        left, top, right, bottom = box
        xs, ys = [], []
        for y in range(top, bottom):
            for x in range(left, right):
                if sum(self.pixel(x, y)) < darkness:
                    xs.append(x)
                    ys.append(y)
        return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None


def words(columns, gap):
    """The number of runs of inked columns that lie more than gap blank columns apart: the words of a
    line of text when gap is wider than the room between two letters and narrower than a space."""
    count, blank = 0, gap + 1
    for inked in columns:
        if inked:
            if blank > gap:
                count += 1
            blank = 0
        else:
            blank += 1
    return count


def distance(a, b):
    return max(abs(x - y) for x, y in zip(a, b))


def block_difference(first, second, block=16):
    """The largest distance between the mean colours of corresponding blocks of two pictures of the same
    size: small when both show the same page, whatever the scaling and the font smoothing did."""
    if (first.width, first.height) != (second.width, second.height):
        raise ValueError("pictures of different sizes")
    worst = 0
    for top in range(0, first.height - block + 1, block):
        for left in range(0, first.width - block + 1, block):
            box = (left, top, left + block, top + block)
            worst = max(worst, distance(first.mean(box), second.mean(box)))
    return worst


def differing_pixels(before, after):
    """The pixels (x, y) in which two pictures of one size differ."""
    width = before.width
    for y in range(before.height):
        row = slice(3 * y * width, 3 * (y + 1) * width)
        if before.pixels[row] == after.pixels[row]:
            continue
        for x in range(width):
            if before.pixel(x, y) != after.pixel(x, y):
                yield x, y


# Blocks of pixels, for places that change by themselves.
BLOCK = 8


def moving_blocks(looks):
    """The blocks in which screenshots taken one after another differ, with the blocks around them: a
    marching selection frame moves its dashes further than the looks caught it."""
    blocks = set()
    for look in looks[1:]:
        for x, y in differing_pixels(looks[0], look):
            blocks.update((x // BLOCK + dx, y // BLOCK + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1))
    return blocks


def changed_outside(before, after, windows, moving=frozenset()):
    """The first pixel (x, y) that differs between two screenshots outside the windows' rectangles
    ((id, title, x, y, width, height)) and the moving blocks, or None."""
    for x, y in differing_pixels(before, after):
        if (x // BLOCK, y // BLOCK) not in moving and not any(
                w[2] <= x < w[2] + w[4] and w[3] <= y < w[3] + w[5] for w in windows):
            return x, y
    return None

"""The pixels of a whole X screen, grabbed from outside the program with ImageMagick's import."""

import subprocess


class Screenshot:
    """The root window of the display as RGB rows; counts and crops by (x, y, width, height)."""

    def __init__(self, display):
        data = subprocess.run(["import", "-display", display, "-window", "root", "-depth", "8", "ppm:-"],
                              capture_output=True, check=True).stdout
        # Four header fields, each ended by one whitespace byte; the pixels follow the last one.
        fields = []
        offset = 0
        while len(fields) < 4:
            end = offset
            while data[end:end + 1] not in (b" ", b"\n", b"\t", b"\r"):
                end += 1
            if end > offset:
                fields.append(data[offset:end])
            offset = end + 1
        assert fields[0] == b"P6" and fields[3] == b"255", fields
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[offset:]

    def pixel(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.pixels[offset:offset + 3])

    def crop(self, rect):
        x, y, width, height = rect
        return [self.pixel(column, row) for row in range(y, y + height) for column in range(x, x + width)]

    def count(self, rect, colour):
        return sum(1 for pixel in self.crop(rect) if pixel == tuple(colour))

    def save(self, rect, path):
        """The rectangle as a PNG file, written by ImageMagick's convert."""
        x, y, width, height = rect
        header = f"P6 {width} {height} 255\n".encode()
        body = b"".join(bytes(pixel) for pixel in self.crop(rect))
        subprocess.run(["/usr/bin/convert", "ppm:-", path], input=header + body, check=True)

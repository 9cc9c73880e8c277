#!/usr/bin/env python3
"""An independent reader and writer of "TPL" page template streams.

Written from the stream's field table and the framework archive's rules: strings with a length prefix
(a byte; 0xFF and a 16-bit length; 0xFF, 0xFFFF and a 32-bit length) in Windows-1252, or marked Unicode
(0xFF, 0xFFFE, then such a length in UTF-16 units and UTF-16LE); counts (16 bits, or 0xFFFF and 32 bits);
objects tagged 0xFFFF (new class: schema, name length, name) or 0x8000 | index (known class), classes and
objects numbered in one map from 1. Numbers are little-endian. A picture's settings, stencil and mat and
a clipart's entry are read as the version tag has them (an edit tag ends in 'b' or '2'). Anything else, or
a byte left over, is refused.

  tpl_stream.py build OUT   writes a stream with two rectangles and a polygon
  tpl_stream.py parse IN TAG   prints the page and one line per object, pictures read as TAG has them

Project files (.qzp) hold the same object records without class tags: a version string, and in the
edit form (version ending in 'b' or '2') the page's name, width, height and orientation, a count and
per object its kind (0 text, 1 picture, 2 clipart) and its record.

  tpl_stream.py qzp-build OUT   writes an edit-form project as the Windows program does
  tpl_stream.py qzp-parse IN    prints the page and one line per object of an edit-form project
"""
import struct
import sys


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0
        self.classes = {}
        self.next_index = 1

    def take(self, n):
        if self.pos + n > len(self.data):
            sys.exit("cut stream")
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def u16(self):
        return struct.unpack("<H", self.take(2))[0]

    def u32(self):
        return struct.unpack("<I", self.take(4))[0]

    def i32(self):
        return struct.unpack("<i", self.take(4))[0]

    def f32(self):
        return struct.unpack("<f", self.take(4))[0]

    def f64(self):
        return struct.unpack("<d", self.take(8))[0]

    def length(self):
        n = self.take(1)[0]
        if n == 0xFF:
            n = self.u16()
            if n == 0xFFFE:
                return None
            if n == 0xFFFF:
                n = self.u32()
        return n

    def string(self):
        n = self.length()
        if n is None:
            n = self.length()
            if n is None:
                sys.exit("two Unicode marks")
            return self.take(2 * n).decode("utf-16-le")
        try:
            return self.take(n).decode("cp1252")
        except UnicodeDecodeError:
            sys.exit("a byte that Windows-1252 does not define")

    def count(self):
        n = self.u16()
        return self.u32() if n == 0xFFFF else n

    def object_class(self):
        tag = self.u16()
        if tag == 0xFFFF:
            self.u16()  # schema
            name = self.take(self.u16()).decode("ascii")
            self.classes[self.next_index] = name
            self.next_index += 1
        elif tag & 0x8000:
            name = self.classes[tag & 0x7FFF]
        else:
            sys.exit("unexpected object reference")
        self.next_index += 1  # the object itself
        return name


def read_common(r):
    rect = [r.i32() for _ in range(4)]
    pen = r.u16()
    pen_style, pen_x, pen_y, pen_colour = r.u32(), r.i32(), r.i32(), r.u32()
    brush = r.u16()
    brush_style, brush_colour, hatch = r.u32(), r.u32(), r.i32()
    return rect, "pen=%d/%d/%06X brush=%d/%d/%06X" % (pen, pen_style, pen_colour, brush, brush_style, brush_colour)


# The adjustment names of the settings' text form; 19 is followed by the red-eye regions.
RED_EYE = "Red Eye Reduction"


def read_settings(r, tag):
    edit = tag[-1] in "b2"
    out = []
    if edit:
        out.append("path=" + r.string())
    dark, light = r.u32(), r.u32()
    tones = [r.f32() for _ in range(5)]
    out.append("colours=%06X/%06X tones=%s" % (dark, light, "/".join("%g" % t for t in tones)))
    if tag[0] >= "3":
        effects = []
        for _ in range(r.i32()):
            entry = r.string()
            if "=" not in entry[1:]:
                sys.exit("an effect without a value: " + entry)
            effects.append(entry)
            if entry.split("=", 1)[0] == RED_EYE:
                regions = []
                for _ in range(r.i32() + 1):
                    box = [r.f64() for _ in range(4)]
                    regions.append("%g,%g,%g,%g/%d/%06X" % (*box, r.i32(), r.u32()))
                effects.append("regions=" + ";".join(regions))
        out.append("effects=" + ",".join(effects))
    else:
        out.append("older=" + ",".join(str(r.u32()) for _ in range(13)))
    mode, unmirrored, rotation = r.i32(), r.u32(), r.i32()
    out.append("mode=%d mirror=%d rotation=%d" % (mode, 0 if unmirrored else 1, rotation))
    if edit:
        out.append("fill=%d" % (0 if r.u32() else 1))
    if tag[0] >= "2":
        crop = r.u32()
        out.append("crop=%d:%s" % (crop, ",".join("%g" % r.f64() for _ in range(4))))
    out.append("view=%d,%d,%d" % (r.i32(), r.i32(), r.i32()))
    return " ".join(out)


def read_entry(r):
    title = r.string()
    relative = r.i32()
    return "%s|%s|%d" % (title, r.string(), relative)


def read_object(r, name, tag):
    rect, tools = read_common(r)
    extra = ""
    if name in ("CDrawRect", "CDrawImage"):
        shape = r.u16()
        rx, ry = r.i32(), r.i32()
        extra = "shape=%d round=%d,%d" % (shape, rx, ry)
        if name == "CDrawImage" and tag[0] >= "2":
            if r.u32():
                extra += " settings{%s}" % read_settings(r, tag)
            if r.u32():
                extra += " stencil=" + read_entry(r)
            if r.u32():
                extra += " mat=" + read_entry(r)
    elif name == "CDrawPoly":
        count, allocated = r.u16(), r.u16()
        points = [(r.i32(), r.i32()) for _ in range(count)]
        extra = "points=" + ";".join("%d,%d" % p for p in points) + " allocated=%d" % allocated
    elif name == "CDrawText":
        font = r.take(60)
        height = struct.unpack("<i", font[:4])[0]
        # The face name: Windows-1252, or UTF-8 where it has no Windows-1252 form.
        name_bytes = font[28:60].split(b"\0")[0]
        try:
            face = name_bytes.decode("utf-8")
        except UnicodeDecodeError:
            face = name_bytes.decode("cp1252")
        text = r.string()
        colour, effect = r.u32(), r.i32()
        extra = "font=%s/%d text=%s colour=%06X effect=%d" % (face, height, text, colour, effect)
    elif name == "CDrawClipart":
        rotation, attached = r.i32(), r.u32()
        extra = "rotation=%d" % rotation
        if attached:
            # The clipart entry: file path, second name, title, relative flag.
            path, second, title = r.string(), r.string(), r.string()
            extra += " clipart=%s|%s|%s|%d" % (path, second, title, r.i32())
    elif name != "CDrawObj":
        sys.exit("unknown class " + name)
    return "%s %d %d %d %d %s %s" % (name, *rect, tools, extra)


def parse(path, version):
    r = Reader(open(path, "rb").read())
    tag = r.string()
    if tag != "TPL":
        sys.exit("not a template stream")
    width, height = r.i32(), r.i32()
    stored = r.string()
    orientation, paper = r.i32(), r.u16()
    print("page %d %d stored=%s orientation=%d paper=%d" % (width, height, stored, orientation, paper))
    for _ in range(r.count()):
        print(read_object(r, r.object_class(), version))
    if r.pos != len(r.data):
        sys.exit("trailing bytes")


def string_bytes(text):
    data = text.encode("cp1252")
    assert len(data) < 0xFF
    return bytes([len(data)]) + data


def common_bytes(rect, pen, brush):
    return (struct.pack("<4i", *rect) + struct.pack("<H", pen) + struct.pack("<Iiii", 0, 1, 1, 0x000000)
            + struct.pack("<H", brush) + struct.pack("<IIi", 0, 0x00FF00, 0))


def build(path):
    out = string_bytes("TPL") + struct.pack("<ii", 2100, 2970) + string_bytes("Vorlage")
    out += struct.pack("<iH", 1, 9) + struct.pack("<H", 3)
    # Class CDrawRect is index 1, the first rectangle 2; the second rectangle names class 1; CDrawPoly
    # is index 4.
    out += struct.pack("<HHH", 0xFFFF, 0, 9) + b"CDrawRect"
    out += common_bytes((100, 200, 900, 700), 1, 0) + struct.pack("<Hii", 2, 16, 16)
    out += struct.pack("<H", 0x8000 | 1)
    out += common_bytes((50, 60, 70, 80), 0, 1) + struct.pack("<Hii", 1, 30, 40)
    out += struct.pack("<HHH", 0xFFFF, 0, 9) + b"CDrawPoly"
    out += common_bytes((0, 0, 10, 10), 1, 0) + struct.pack("<HH", 3, 4) + struct.pack("<6i", 0, 0, 10, 0, 5, 10)
    open(path, "wb").write(out)


PROJECT_KINDS = {0: "CDrawText", 1: "CDrawImage", 2: "CDrawClipart"}


def qzp_parse(path):
    r = Reader(open(path, "rb").read())
    version = r.string()
    if len(version) < 3 or version[0] != "4" or version[-1] not in "b2":
        sys.exit("not an edit-form project")
    name = r.string()
    width, height, orientation, count = r.u32(), r.u32(), r.u32(), r.u32()
    print("project %s page %s %d %d orientation=%d" % (version, name, width, height, orientation))
    for _ in range(count):
        kind = r.u32()
        if kind not in PROJECT_KINDS:
            sys.exit("unknown kind %d" % kind)
        print(read_object(r, PROJECT_KINDS[kind], version))
    if r.pos != len(r.data):
        sys.exit("trailing bytes")


def qzp_build(path):
    out = string_bytes("4.1.b") + string_bytes("Grüße") + struct.pack("<IIII", 1480, 1050, 1, 3)
    # The face name as the Windows program keeps it: Windows-1252.
    face = "Bücherschrift".encode("cp1252")
    font = struct.pack("<5i8B", -12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0) + face.ljust(32, b"\0")
    out += struct.pack("<I", 0) + common_bytes((10, 20, 300, 80), 0, 0) + font + string_bytes("Schöne Ferien")
    out += struct.pack("<Ii", 0x0000FF, 1)
    # A picture frame without settings, stencil or mat.
    out += struct.pack("<I", 1) + common_bytes((100, 100, 900, 700), 0, 0) + struct.pack("<Hii", 0, 16, 16)
    out += struct.pack("<III", 0, 0, 0)
    out += struct.pack("<I", 2) + common_bytes((5, 5, 50, 50), 1, 1) + struct.pack("<iI", 900, 0)
    open(path, "wb").write(out)


COMMANDS = {"build": build, "parse": parse, "qzp-build": qzp_build, "qzp-parse": qzp_parse}

if __name__ == "__main__":
    if len(sys.argv) < 3 or sys.argv[1] not in COMMANDS:
        sys.exit(__doc__)
    COMMANDS[sys.argv[1]](*sys.argv[2:])

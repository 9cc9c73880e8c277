"""Writes seed archives for the zip fuzzers: make_zip_seeds.py OUR_SEED_MAKER FOLDER.

The program's own archives come from OUR_SEED_MAKER; Info-ZIP zip, bsdtar and Python's zipfile add theirs,
with data descriptors, names that are not ASCII, a comment and leading data, and one whose checksums are
wrong."""
import base64
import io
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile

ENTRIES = {
    "index.xml": b"<ALBUM>" + b"<OBJECT href=\"Bild.xml\"/>" * 30 + b"</ALBUM>",
    "Grüße(0).thumb.bmp": bytes(range(256)) * 3,
    "Ordner/leer.txt": b"",
}
# Deflate data that only a lenient inflater takes, an encrypted entry, and a local name that differs from
# the central one.
HOSTILE = {
    "lenient-deflate.zip": "UEsDBBQAAAAIAAAAIVBfQgyjJAAAAGAEAAAJAAAAaW5kZXgueG1ss0nMSSrNtbMpSExPVcizVTJU0rez0YcKjsuNyo3K"
                           "jcpRIAcAUEsBAhQAFAAAAAgAAAAhUF9CDKMkAAAAYAQAAAkAAAAAAAAAAAAgAAAAAAAAAGluZGV4LnhtbFBLBQYA"
                           "AAAAAQABADcAAABLAAAAAAA=",
    "encrypted.zip": "UEsDBBQAAQAIAAAAIVAxOwK6FAAAABcAAAAJAAAAaW5kZXgueG1ss0nMSSrNtbMpSExP1bez0YdwuQBQSwECFAAUAAEACAAA"
                     "ACFQMTsCuhQAAAAXAAAACQAAAAAAAAAAACAAAAAAAAAAaW5kZXgueG1sUEsFBgAAAAABAAEANwAAADsAAAAAAA==",
    "local-name.zip": "UEsDBBQAAAAIAAAAIVAxOwK6FAAAABcAAAAJAAAAZXZpbHgueG1ss0nMSSrNtbMpSExP1bez0YdwuQBQSwECFAAUAAAACAAA"
                      "ACFQMTsCuhQAAAAXAAAACQAAAAAAAAAAACAAAAAAAAAAaW5kZXgueG1sUEsFBgAAAAABAAEANwAAADsAAAAAAA==",
}


def python_archives(folder):
    with zipfile.ZipFile(os.path.join(folder, "python.zip"), "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in ENTRIES.items():
            z.writestr(name, data)
        z.comment = b"Kommentar"
    # Written to a stream that cannot seek: every entry has a data descriptor.
    stream = io.BytesIO()

    class Unseekable(io.RawIOBase):
        def writable(self):
            return True

        def write(self, data):
            return stream.write(data)

    with zipfile.ZipFile(Unseekable(), "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in ENTRIES.items():
            with z.open(name, "w") as entry:
                entry.write(data)
    with open(os.path.join(folder, "python-descriptors.zip"), "wb") as f:
        f.write(stream.getvalue())
    with open(os.path.join(folder, "leading-data.zip"), "wb") as f:
        f.write(b"#!/bin/sh\nexit 0\n" + stream.getvalue())


def bad_crc_archive(folder):
    """Python's archive of the entries, each with a CRC-32 in both headers that its bytes do not have."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in ENTRIES.items():
            z.writestr(name, data)
    data = bytearray(buffer.getvalue())
    # APPNOTE.TXT 4.3.16: the end record gives the central directory's entry count and offset.
    end = data.rfind(b"PK\x05\x06")
    count = struct.unpack_from("<H", data, end + 10)[0]
    central = struct.unpack_from("<I", data, end + 16)[0]
    for _ in range(count):
        crc = struct.unpack_from("<I", data, central + 16)[0] ^ 0x5A5A5A5A
        local = struct.unpack_from("<I", data, central + 42)[0]
        struct.pack_into("<I", data, central + 16, crc)
        struct.pack_into("<I", data, local + 14, crc)
        lengths = struct.unpack_from("<HHH", data, central + 28)
        central += 46 + sum(lengths)
    with open(os.path.join(folder, "bad-crc.zip"), "wb") as f:
        f.write(data)


def tool_archives(folder, env):
    work = tempfile.mkdtemp()
    try:
        for name, data in ENTRIES.items():
            os.makedirs(os.path.join(work, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(work, name), "wb") as f:
                f.write(data)
        names = sorted(ENTRIES)
        subprocess.run(["zip", "-q", "-9", os.path.join(os.path.abspath(folder), "infozip.zip")] + names,
                       cwd=work, check=True, env=env)
        subprocess.run(["zip", "-q", "-0", os.path.join(os.path.abspath(folder), "infozip-stored.zip")] + names,
                       cwd=work, check=True, env=env)
        subprocess.run(["bsdtar", "--format", "zip", "-cf", os.path.join(os.path.abspath(folder), "bsdtar.zip")]
                       + names, cwd=work, check=True, env=env)
    finally:
        shutil.rmtree(work)


def main(ours, folder):
    env = dict(os.environ, LC_ALL="C.UTF-8")
    subprocess.run([ours, folder], check=True, env=env)
    python_archives(folder)
    bad_crc_archive(folder)
    tool_archives(folder, env)
    for name, text in HOSTILE.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(base64.b64decode(text))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])

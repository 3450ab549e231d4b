"""Makes the damaged resources of tests/e2e/bad_input_test.cpp.

  bad_resources.py repack <archive> <password> <new password> <out> [<member>=<file> ...]
      The archive's members, some replaced by the given files' bytes (or left
      out when no file is given: "<member>="), packed anew (the build's own
      packer) with the new password.
  bad_resources.py huge-png <out> <width> <height>
      A PNG whose header claims the size and whose pixels are a few bytes.
  bad_resources.py png <out> <width> <height>
      A whole white PNG of that size.
"""
import os
import struct
import sys
import tempfile
import zipfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "tools"))
import pack  # noqa: E402


def repack(archive, password, new_password, out, replacements):
    with tempfile.TemporaryDirectory() as folder:
        with zipfile.ZipFile(archive) as source:
            for member in source.infolist():
                if member.is_dir():
                    continue
                target = os.path.join(folder, member.filename)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                with open(target, "wb") as f:
                    f.write(source.read(member, pwd=password.encode()))
        for replacement in replacements:
            name, file = replacement.split("=", 1)
            if not file:
                os.remove(os.path.join(folder, name))
                continue
            with open(file, "rb") as f, open(os.path.join(folder, name), "wb") as g:
                g.write(f.read())
        pack.pack(folder, out, new_password)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def write_png(out, width, height, pixels):
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b""))


def huge_png(out, width, height):
    write_png(out, width, height, zlib.compress(b"\0" + b"\xff" * 64))


def png(out, width, height):
    write_png(out, width, height, zlib.compress((b"\0" + b"\xff" * 4 * width) * height))


if __name__ == "__main__":
    if sys.argv[1] == "repack":
        repack(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6:])
    elif sys.argv[1] == "huge-png":
        huge_png(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    elif sys.argv[1] == "png":
        png(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    else:
        raise SystemExit(__doc__)

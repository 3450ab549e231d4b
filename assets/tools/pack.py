"""Packs a folder into a ZIP archive with traditional PKWARE encryption, byte for byte reproducibly.

Info-ZIP's zip -P draws the twelve-byte encryption header of every member from the clock, so two
runs never give the same archive; this writer derives those bytes from the password and the
member instead and fixes every time stamp, and the archive is otherwise what zip -P writes:
deflated members, encryption flag set, the header's last byte the high byte of the CRC.
"""
import hashlib
import os
import struct
import sys
import zlib

DOS_TIME, DOS_DATE = 0, (1 << 5) | 1  # 1980-01-01 00:00


def _crc_table():
    table = []
    for n in range(256):
        c = n
        for _ in range(8):
            c = (c >> 1) ^ 0xEDB88320 if c & 1 else c >> 1
        table.append(c)
    return table


CRC_TABLE = _crc_table()


class _Keys:
    def __init__(self, password):
        self.k0, self.k1, self.k2 = 0x12345678, 0x23456789, 0x34567890
        for byte in password:
            self.update(byte)

    def update(self, byte):
        self.k0 = (self.k0 >> 8) ^ CRC_TABLE[(self.k0 ^ byte) & 0xFF]
        self.k1 = (self.k1 + (self.k0 & 0xFF)) & 0xFFFFFFFF
        self.k1 = (self.k1 * 134775813 + 1) & 0xFFFFFFFF
        self.k2 = (self.k2 >> 8) ^ CRC_TABLE[(self.k2 ^ (self.k1 >> 24)) & 0xFF]

    def encrypt(self, data):
        out = bytearray(len(data))
        for i, plain in enumerate(data):
            temp = (self.k2 | 2) & 0xFFFF
            out[i] = plain ^ (((temp * (temp ^ 1)) >> 8) & 0xFF)
            self.update(plain)
        return bytes(out)


def _member(name, data, password):
    crc = zlib.crc32(data) & 0xFFFFFFFF
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15, 9)
    deflated = compressor.compress(data) + compressor.flush()
    seed = hashlib.sha256(password + b"\0" + name + b"\0" + struct.pack("<I", crc)).digest()
    header = seed[:11] + bytes([crc >> 24])
    payload = _Keys(password).encrypt(header + deflated)
    return crc, payload


def _members(folder):
    """Every file under the folder, named by its path below it with "/" separators, sorted."""
    names = []
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in files:
            names.append(os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/"))
    return sorted(names)


def pack(folder, archive, password):
    password = password.encode("utf-8")
    names = _members(folder)
    if not names:
        raise SystemExit("nothing to pack in %s" % folder)
    local, central, offset = bytearray(), bytearray(), 0
    for name in names:
        with open(os.path.join(folder, name), "rb") as src:
            data = src.read()
        raw_name = name.encode("utf-8")
        crc, payload = _member(raw_name, data, password)
        fields = (20, 0x0001, 8, DOS_TIME, DOS_DATE, crc, len(payload), len(data), len(raw_name), 0)
        local_header = struct.pack("<IHHHHHIIIHH", 0x04034B50, *fields) + raw_name
        central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 0x031E, *fields, 0, 0, 0,
                               (0o100644 << 16), offset) + raw_name
        local += local_header + payload
        offset += len(local_header) + len(payload)
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(names), len(names), len(central), offset, 0)
    tmp = archive + ".tmp"
    with open(tmp, "wb") as out:
        out.write(bytes(local) + bytes(central) + end)
    os.replace(tmp, archive)


if __name__ == "__main__":
    pack(sys.argv[1], sys.argv[2], sys.argv[3])

#!/usr/bin/env python3
"""An independent reader and writer of Tekvora backup archives (".CC9"), written from the format
description alone, so the tests can check that archives work for other programs.

  cc9.py read ARCHIVE OUTDIR
      Checks every rule of the format, expands each file below OUTDIR ("%%Data0001\\\\Sub" becomes
      OUTDIR/Data0001/Sub) and prints one line per file: directory|name|size|index.
  cc9.py write ARCHIVE SOURCEROOT KIND VERSION TOPDIR...
      Archives the directories SOURCEROOT/TOPDIR as a peer on Windows writes them: one
      zlib.compress(level 9) block per file, the directory rule read literally.
"""
import os
import struct
import sys
import time
import zlib

HEADER = 328
ENTRY = 140


def fail(message):
    sys.stderr.write(message + "\n")
    sys.exit(1)


def short_string(raw, capacity):
    length = raw[0]
    if length > capacity:
        fail("string length %d over capacity %d" % (length, capacity))
    return raw[1:1 + length].decode("cp1252")


def dos_time(value):
    day, clock = value >> 16, value & 0xFFFF
    return time.mktime((((day >> 9) & 0x7F) + 1980, (day >> 5) & 0x0F, day & 0x1F,
                        clock >> 11, (clock >> 5) & 0x3F, (clock & 0x1F) * 2, 0, 0, -1))


def read(archive, outdir):
    data = open(archive, "rb").read()
    if len(data) < HEADER or data[0:4] != b"900\n":
        fail("no signature")
    if data[4:5] not in (b"0", b"1", b"2") or data[5] != 10:
        fail("bad kind")
    if not data[6:10].isdigit() or data[10] != 10:
        fail("bad version")
    date, clock = data[11:21].decode(), data[22:30].decode()
    time.strptime(date, "%d.%m.%Y")
    time.strptime(clock, "%H:%M:%S")
    for offset in (21, 30, 111, 312):
        if data[offset] != 10:
            fail("no line feed at %d" % offset)
    if data[324] != 0x1A:
        fail("no end-of-file mark")
    count, = struct.unpack_from("<i", data, 316)
    if count < 0 or HEADER + ENTRY * count > len(data):
        fail("bad count %d" % count)
    position = HEADER + ENTRY * count
    for i in range(count):
        raw = data[HEADER + ENTRY * i:HEADER + ENTRY * (i + 1)]
        directory = short_string(raw[0:81], 80)
        name = short_string(raw[81:122], 40)
        index, size, packed, stamp, start = struct.unpack_from("<hiiIi", raw, 122)
        if not directory.startswith("%%") or "/" in directory or "\\" not in directory:
            fail("directory not in the stored form: " + directory)
        top, _, rest = directory[2:].partition("\\")
        if rest and not rest.startswith("\\"):
            fail("subdirectory without the doubled separator: " + directory)
        if start != position:
            fail("position %d, expected %d" % (start, position))
        block = data[start:start + packed]
        if len(block) != packed or block[0] != 0x78 or (block[1] >> 6) != 3 or (block[0] * 256 + block[1]) % 31:
            fail("block of %s is no level-9 zlib stream" % name)
        expander = zlib.decompressobj()
        content = expander.decompress(block)
        if not expander.eof or expander.unused_data or len(content) != size:
            fail("block of %s does not expand to %d bytes" % (name, size))
        position += packed
        target = os.path.join(outdir, top, *[part for part in rest.split("\\") if part])
        os.makedirs(target, exist_ok=True)
        path = os.path.join(target, name)
        with open(path, "wb") as out:
            out.write(content)
        moment = dos_time(stamp)
        os.utime(path, (moment, moment))
        print("%s|%s|%d|%d" % (directory, name, size, index))
    if position != len(data):
        fail("%d bytes behind the last block" % (len(data) - position))


def collect(root, top, index):
    entries = []

    def walk(path, directory):
        for name in sorted(os.listdir(path), key=str.lower):
            full = os.path.join(path, name)
            if name.startswith("."):
                continue
            if os.path.isdir(full):
                walk(full, directory + "\\" + name)
            elif len(name) <= 40 and not name.endswith(".LCK"):
                entries.append((directory, name, index, full))

    walk(os.path.join(root, top), "%%" + top + "\\")
    return entries


def write(archive, root, kind, version, tops):
    entries = []
    for index, top in enumerate(tops):
        entries += collect(root, top, index)
    blocks = [zlib.compress(open(full, "rb").read(), 9) for _, _, _, full in entries]
    now = time.localtime()
    header = bytearray(HEADER)
    text = b"900\n" + kind.encode() + b"\n" + version.encode() + b"\n" + time.strftime("%d.%m.%Y", now).encode() \
        + b"\n" + time.strftime("%H:%M:%S", now).encode() + b"\n" + "Von Hand gemacht".encode("cp1252").ljust(80) \
        + b"\n" + b"".ljust(200) + b"\n"
    header[0:len(text)] = text
    struct.pack_into("<ii", header, 316, len(entries), len(root))
    header[324] = 0x1A
    directory = bytearray()
    position = HEADER + ENTRY * len(entries)
    for (dirname, name, index, full), block in zip(entries, blocks):
        raw = bytearray(ENTRY)
        encoded = dirname.encode("cp1252")
        raw[0] = len(encoded)
        raw[1:1 + len(encoded)] = encoded
        encoded = name.encode("cp1252")
        raw[81] = len(encoded)
        raw[82:82 + len(encoded)] = encoded
        moment = time.localtime(os.path.getmtime(full))
        stamp = ((moment.tm_year - 1980) << 25 | moment.tm_mon << 21 | moment.tm_mday << 16
                 | moment.tm_hour << 11 | moment.tm_min << 5 | moment.tm_sec // 2)
        struct.pack_into("<hiiIi", raw, 122, index, os.path.getsize(full), len(block), stamp, position)
        directory += raw
        position += len(block)
    with open(archive, "wb") as out:
        out.write(header + directory + b"".join(blocks))


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "read":
        read(sys.argv[2], sys.argv[3])
    elif len(sys.argv) >= 7 and sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6:])
    else:
        fail(__doc__)

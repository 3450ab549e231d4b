#!/usr/bin/python3
"""level_zip_bomb.py PROJECT OUT MEMBER PASSWORD [MiB]: a password archive of one level that
inflates to MiB (default 512) mebibytes: a shipped level's tiles (level_zip_bomb_head.xml beside
this script) followed by that many mebibytes of blanks, packed by the build's own packer. The
archive takes about 1/1000 of that (its deflate ratio, some 1030, is under the archive reader's
plausibility bound of 1032): a level of 512 MiB comes in 0.6 MB."""
import os
import sys
import tempfile

project, out, member, password = sys.argv[1:5]
mib = int(sys.argv[5]) if len(sys.argv) > 5 else 512
sys.path.insert(0, os.path.join(project, "assets", "tools"))
import pack  # noqa: E402

head = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "level_zip_bomb_head.xml"), "rb").read()
with tempfile.TemporaryDirectory() as folder:
    with open(os.path.join(folder, member), "wb") as level:
        level.write(head)
        for _ in range(mib):
            level.write(b" " * (1 << 20))
    pack.pack(folder, out, password)

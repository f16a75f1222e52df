#!/usr/bin/env bash
# The DOS zip as DOS sees it: QUILMAR.EXE as built, README.TXT and LICENSE.TXT in the folder
# QUILMAR, every name in it an 8.3 name in capitals, the texts with CR LF only and no line
# past 79 columns (the 80th wraps on DOS's screen), and README.TXT naming the memory the
# program needs.
#   scripts/check-dos-zip.sh ZIP
set -euo pipefail
exec python3 - "$1" <<'PYTHON'
import re, struct, sys, zipfile
zip_name = sys.argv[1]
archive = zipfile.ZipFile(zip_name)
# DOS's characters for a name: letters (capitals), digits and these, 8 of them, a dot and 3.
short_part = r"[A-Z0-9!#$%&'()@^_`{}~-]"
short_name = re.compile(rf"{short_part}{{1,8}}(\.{short_part}{{1,3}})?")
for name in archive.namelist():
    for part in name.rstrip("/").split("/"):
        if not short_name.fullmatch(part):
            sys.exit(f"{zip_name}: {name}: {part} is no 8.3 name")
files = sorted(name for name in archive.namelist() if not name.endswith("/"))
if files != ["QUILMAR/LICENSE.TXT", "QUILMAR/QUILMAR.EXE", "QUILMAR/README.TXT"]:
    sys.exit(f"{zip_name}: holds {files}")
for name in files:
    data = archive.read(name)
    if name.endswith(".EXE") and data[:2] != b"MZ":
        sys.exit(f"{name} is no DOS program")
    if name.endswith(".TXT"):
        if data.replace(b"\r\n", b"").count(b"\n") != 0:
            sys.exit(f"{name} has a line end other than CR LF")
        for number, line in enumerate(data.split(b"\r\n"), 1):
            if len(line) > 79:
                sys.exit(f"{name} line {number} is {len(line)} columns, past 79")
# README.TXT states the conventional memory the program needs: its load image and minimum
# allocation, as the MZ header gives them, with the 256-byte PSP.
program = archive.read("QUILMAR/QUILMAR.EXE")
last_page_bytes, pages, _, header_paragraphs, minimum_paragraphs = struct.unpack_from(
    "<HHHHH", program, 2)
image_bytes = pages * 512 - (512 - last_page_bytes if last_page_bytes else 0) - \
    header_paragraphs * 16
needed_bytes = image_bytes + minimum_paragraphs * 16 + 256
if f"{needed_bytes:,} bytes".encode() not in archive.read("QUILMAR/README.TXT"):
    sys.exit(f"README.TXT does not state the {needed_bytes:,} bytes QUILMAR.EXE needs")
print(f"checked {zip_name}: QUILMAR\\ with QUILMAR.EXE, README.TXT and LICENSE.TXT, 8.3 names, "
      "CR LF, 79 columns")
PYTHON

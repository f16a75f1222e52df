#!/usr/bin/env bash
# The DOS zip as DOS sees it: QUILMAR.EXE as built, README.TXT and LICENSE.TXT in the folder
# QUILMAR, every name in it an 8.3 name in capitals, the texts with CR LF only and no line
# past 79 columns (the 80th wraps on DOS's screen).
#   scripts/check-dos-zip.sh ZIP
set -euo pipefail
exec python3 - "$1" <<'PYTHON'
import re, sys, zipfile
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
print(f"checked {zip_name}: QUILMAR\\ with QUILMAR.EXE, README.TXT and LICENSE.TXT, 8.3 names, "
      "CR LF, 79 columns")
PYTHON

#!/usr/bin/env bash
# The DOS zip holds QUILMAR.EXE as built, and README.TXT and LICENSE.TXT with CR LF only.
#   scripts/check-dos-zip.sh ZIP
set -euo pipefail
exec python3 - "$1" <<'PYTHON'
import sys, zipfile
archive = zipfile.ZipFile(sys.argv[1])
names = sorted(name.split("/", 1)[1] for name in archive.namelist() if not name.endswith("/"))
if names != ["LICENSE.TXT", "QUILMAR.EXE", "README.TXT"]:
    sys.exit(f"{sys.argv[1]}: holds {names}")
for name in archive.namelist():
    data = archive.read(name)
    if name.endswith(".EXE") and data[:2] != b"MZ":
        sys.exit(f"{name} is no DOS program")
    if name.endswith(".TXT") and data.replace(b"\r\n", b"").count(b"\n") != 0:
        sys.exit(f"{name} has a line end other than CR LF")
print(f"checked {sys.argv[1]}: QUILMAR.EXE, README.TXT and LICENSE.TXT with CR LF")
PYTHON

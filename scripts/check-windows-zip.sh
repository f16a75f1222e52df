#!/usr/bin/env bash
# A Windows zip holds quilmar.exe as built, README.txt and LICENSE.txt in its one folder, the
# texts with CR LF only and no line past 79 columns (the 80th wraps in an 80-column console).
#   scripts/check-windows-zip.sh ZIP
set -euo pipefail
exec python3 - "$1" <<'PYTHON'
import os, sys, zipfile
zip_name = sys.argv[1]
archive = zipfile.ZipFile(zip_name)
folder = os.path.basename(zip_name)[:-len(".zip")]
files = sorted(name for name in archive.namelist() if not name.endswith("/"))
expected = [f"{folder}/{name}" for name in ("LICENSE.txt", "README.txt", "quilmar.exe")]
if files != expected:
    sys.exit(f"{zip_name}: holds {files}")
for name in files:
    data = archive.read(name)
    if name.endswith(".exe") and data[:2] != b"MZ":
        sys.exit(f"{name} is no Windows program")
    if name.endswith(".txt"):
        if data.replace(b"\r\n", b"").count(b"\n") != 0:
            sys.exit(f"{name} has a line end other than CR LF")
        for number, line in enumerate(data.split(b"\r\n"), 1):
            if len(line) > 79:
                sys.exit(f"{name} line {number} is {len(line)} columns, past 79")
print(f"checked {zip_name}: quilmar.exe, README.txt and LICENSE.txt, CR LF, 79 columns")
PYTHON

#!/usr/bin/env bash
# quilmar-VERSION-dos.zip: QUILMAR.EXE of the DOS build in DIR, README.TXT for DOS sysops and
# the licence (rewrapped to 79 columns, so TYPE shows each line as one), both with CR LF, in
# one folder QUILMAR: DOS sees every name in the zip as it is, an 8.3 name.
#   scripts/dos-zip.sh DIR
set -euo pipefail
dos=$(realpath "$1")
top=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(quilmar VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
name="quilmar-$version-dos"
staging="$dos/zip/QUILMAR"
rm -rf "$dos/zip" && mkdir -p "$staging"
cp "$dos/QUILMAR.EXE" "$staging/"
sed 's/$/\r/' "$top/packaging/dos/README.TXT" > "$staging/README.TXT"
fmt -w 79 "$top/LICENSE" | sed 's/$/\r/' > "$staging/LICENSE.TXT"
(cd "$dos/zip" && cmake -E tar cf "$top/$name.zip" --format=zip QUILMAR)
echo "made $name.zip"

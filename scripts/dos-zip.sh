#!/usr/bin/env bash
# quilmar-VERSION-dos.zip: QUILMAR.EXE of the DOS build in DIR, README.TXT for DOS sysops and
# the licence, both with CR LF.
#   scripts/dos-zip.sh DIR
set -euo pipefail
dos=$(realpath "$1")
top=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(quilmar VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
name="quilmar-$version-dos"
staging="$dos/zip/$name"
rm -rf "$dos/zip" && mkdir -p "$staging"
cp "$dos/QUILMAR.EXE" "$staging/"
sed 's/$/\r/' "$top/packaging/dos/README.TXT" > "$staging/README.TXT"
sed 's/$/\r/' "$top/LICENSE" > "$staging/LICENSE.TXT"
(cd "$dos/zip" && cmake -E tar cf "$top/$name.zip" --format=zip "$name")
echo "made $name.zip"

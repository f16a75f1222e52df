#!/usr/bin/env bash
# quilmar-VERSION-SUFFIX.zip (win64 or win32): quilmar.exe of the build in DIR, README.txt for
# Windows sysops and the licence (rewrapped to 79 columns, as a console shows them), with
# CR LF.
#   scripts/windows-zip.sh DIR SUFFIX
set -euo pipefail
windows=$(realpath "$1")
suffix=$2
top=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(quilmar VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
name="quilmar-$version-$suffix"
staging="$windows/zip/$name"
rm -rf "$windows/zip" && mkdir -p "$staging"
cp "$windows/quilmar.exe" "$staging/"
sed 's/$/\r/' "$top/packaging/windows/README.txt" > "$staging/README.txt"
fmt -w 79 "$top/LICENSE" | sed 's/$/\r/' > "$staging/LICENSE.txt"
(cd "$windows/zip" && cmake -E tar cf "$top/$name.zip" --format=zip "$name")
echo "made $name.zip"

#!/usr/bin/env bash
# quilmar-VERSION-win64.zip: quilmar.exe, README.txt for Windows sysops (CR LF) and the licence.
set -euo pipefail
windows=$(realpath "$1")
top=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(quilmar VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
staging="$windows/zip/quilmar-$version-win64"
rm -rf "$windows/zip" && mkdir -p "$staging"
cp "$windows/quilmar.exe" "$staging/"
sed 's/$/\r/' "$top/packaging/windows/README.txt" > "$staging/README.txt"
sed 's/$/\r/' "$top/LICENSE" > "$staging/LICENSE.txt"
(cd "$windows/zip" && cmake -E tar cf "$top/quilmar-$version-win64.zip" --format=zip \
  "quilmar-$version-win64")
echo "made quilmar-$version-win64.zip"

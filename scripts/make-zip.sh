#!/usr/bin/env bash
# Makes the zip of the DOS or the Windows build in DIR with CPack (packaging/zip.cmake):
# quilmar-VERSION-dos.zip, -win64.zip or -win32.zip, where the build puts it (QUILMAR_ZIP_DIR,
# the top of the tree unless told); CPack's output only on a failure.
#   scripts/make-zip.sh DIR
set -euo pipefail
build=$(realpath "$1")
log="$build.log"
(cd "$build" && cpack --config CPackConfig.cmake) >> "$log" 2>&1 || { cat "$log"; exit 1; }
zip=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$log" | tail -n 1)
echo "made $(basename "$zip")"

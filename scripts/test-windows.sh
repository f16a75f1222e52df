#!/usr/bin/env bash
# Runs the Windows builds' tests under wine, one width after the other: the check of the
# import check, on a planted import of a function Windows 7 lacks; the build's ctest tests (the
# import check, the unit tests, under wine's loader from the toolchain file, and the check of
# the zip, which scripts/make-zip.sh has made); then the end-to-end tests of quilmar.exe,
# driven from the Linux build. One wine prefix of this run's own serves both widths: wine64,
# with wine32 beside it.
#   scripts/test-windows.sh LINUX_BUILD WINDOWS_BUILD...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
linux=$(realpath "$1")
shift
export WINEPREFIX="$linux/wineprefix" WINEDEBUG=-all
rm -rf "$WINEPREFIX"
/usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
# wine starts its server to end the moment its last program does, and a program that starts
# in that moment fails ("recvmsg: Connection reset by peer"): one server stays for the run.
# wine's own services start with it, away from any test's output, which they would hold open.
/usr/lib/wine/wineserver -w
/usr/lib/wine/wineserver -p
/usr/lib/wine/wine64 cmd /c exit </dev/null >/dev/null 2>&1
planted=$(mktemp)
trap 'rm -f "$planted"; /usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
for build in "$@"; do
  windows=$(realpath "$build")
  if x86_64-w64-mingw32-objdump -f "$windows/quilmar.exe" | grep -q 'pei-x86-64'; then
    width=64 wine=/usr/lib/wine/wine64
  else
    width=32 wine=/usr/lib/wine/wine
  fi
  echo "== quilmar.exe, $width-bit, under $wine"
  # CreateFile2 came with Windows 8.
  x86_64-w64-mingw32-objdump -p "$windows/quilmar.exe" |
    sed '0,/^\t[0-9a-f]*\t *[0-9]* *CloseHandle$/s//&\n\t00000\t    0  CreateFile2/' > "$planted"
  if "$here/check-windows-imports.sh" "$windows/quilmar.exe" "$planted" 2>/dev/null; then
    echo "the import check let a planted import of CreateFile2 pass" >&2
    exit 1
  fi
  echo "the import check fails on a planted import of CreateFile2 (Windows 8 and later)"
  (cd "$windows" && ctest --output-on-failure)
  QUILMAR_WINDOWS_BUILD="$windows" QUILMAR_WINE="$wine" QUILMAR_WINDOWS_WIDTH=$width \
    "$linux/tests/quilmar_windows_tests"
done

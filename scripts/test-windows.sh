#!/usr/bin/env bash
# Runs the Windows build's tests under wine: its unit tests (through ctest, which knows the
# emulator from the toolchain file), then the end-to-end tests of quilmar.exe, driven from the
# Linux build. The wine prefix is made once per run, in the Windows build directory.
set -euo pipefail
windows=$(realpath "$1")
linux=$(realpath "$2")
wine=$3
export WINEPREFIX="$windows/wineprefix" WINEDEBUG=-all
rm -rf "$WINEPREFIX"
"$wine" wineboot -i >/dev/null 2>&1
(cd "$windows" && ctest --output-on-failure)
QUILMAR_WINDOWS_BUILD="$windows" "$linux/tests/quilmar_windows_tests"

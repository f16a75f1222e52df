#!/usr/bin/env bash
# Builds the program for arm64 or armhf into build-ARCH, with the toolchain file of that
# architecture, and with its tests when asked (`cross-build.sh ARCH tests`); the compiler's
# output only on a failure.
set -euo pipefail
architecture=$1
tests=OFF
[ "${2:-}" = tests ] && tests=ON
case $architecture in
  arm64 | armhf) ;;
  *) echo "no cross build for $architecture" >&2; exit 1 ;;
esac
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-$architecture"
log="$build.log"
cmake -S "$top" --preset "$architecture" -B "$build" -DQUILMAR_TESTS=$tests > "$log" 2>&1 ||
  { cat "$log"; exit 1; }
cmake --build "$build" -j "$(nproc)" >> "$log" 2>&1 || { cat "$log"; exit 1; }
echo "built build-$architecture/quilmar ($(file -b "$build/quilmar" 2>/dev/null | cut -d, -f1-2))"

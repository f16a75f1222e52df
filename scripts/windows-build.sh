#!/usr/bin/env bash
# Cross-builds quilmar.exe for 64-bit or 32-bit Windows into DIR, with its tests when asked
# (`windows-build.sh 64|32 DIR [tests]`); the compiler's output only on a failure.
set -euo pipefail
width=$1
build=$2
tests=OFF
[ "${3:-}" = tests ] && tests=ON
case $width in
  64 | 32) preset=win$width ;;
  *) echo "no Windows build of width $width" >&2; exit 1 ;;
esac
top=$(cd "$(dirname "$0")/.." && pwd)
log="$build.log"
cmake -S "$top" --preset "$preset" -B "$build" -DQUILMAR_TESTS=$tests > "$log" 2>&1 ||
  { cat "$log"; exit 1; }
targets=()
[ "$tests" = OFF ] && targets=(--target quilmar)
cmake --build "$build" -j "${JOBS:-$(nproc)}" "${targets[@]}" >> "$log" 2>&1 || { cat "$log"; exit 1; }
echo "built $build/quilmar.exe ($width-bit)"

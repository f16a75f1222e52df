#!/usr/bin/env bash
# Builds QUILMAR.EXE for DOS into DIR (`dos-build.sh DIR`) with Debian's g++ and binutils,
# and the small DOS programs the DOS tests run beside it; the compiler's output only on a
# failure; JOBS at once (as make passes it), or one per processor.
set -euo pipefail
build=$1
top=$(cd "$(dirname "$0")/.." && pwd)
log="$build.log"
cmake -S "$top" --preset dos -B "$build" > "$log" 2>&1 || { cat "$log"; exit 1; }
cmake --build "$build" -j "${JOBS:-$(nproc)}" >> "$log" 2>&1 || { cat "$log"; exit 1; }
grep 'QUILMAR.EXE: code' "$log" || echo "built $build/QUILMAR.EXE"

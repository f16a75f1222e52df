#!/usr/bin/env bash
# Measures the Release build: a conversion against `true` on a memory file system and on the
# disk the build lives on, the cost of long DORINFO1.DEF lines, and the timing of the two
# failing runs. Tones are silenced; their timing is the same.
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${RUNS:-101}
export QUILMAR_SOUND=off
echo "machine: $(nproc) cores, $(uname -srm), $(date -u +%Y-%m-%d)"
echo "quilmar binary: $(stat -c %s "$build/quilmar") bytes ($(size "$build/quilmar" | awk 'NR==2 {print $1}') bytes of text)"
# The system calls of one successful conversion.
scratch=$(mktemp -d)
cp "$(dirname "$0")/../samples/node1/DORINFO1.DEF" "$scratch/"
for program in quilmar floor_converter; do
  calls=$(cd "$scratch" && strace -f -c -o "$scratch/calls" "$build/$program" . . </dev/null >/dev/null 2>&1;
    awk '/^100.00/ {print $4}' "$scratch/calls")
  echo "system calls of one conversion, $program: $calls"
done
rm -rf "$scratch"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  echo; echo "== in /dev/shm (tmpfs)"
  TMPDIR=/dev/shm "$build/quilmar_bench" "$build/quilmar" "$build/spawn_measure" "$build/floor_converter" "$runs"
fi
echo; echo "== in $build (disk: $(df -T "$build" | awk 'NR==2 {print $2}'))"
TMPDIR="$build" "$build/quilmar_bench" "$build/quilmar" "$build/spawn_measure" "$build/floor_converter" "$runs"

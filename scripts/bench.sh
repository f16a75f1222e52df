#!/usr/bin/env bash
# Measures the Release build: a conversion against `true` on a memory file system and on the
# disk the build lives on, the cost of long DORINFO1.DEF lines, and the timing of the two
# failing runs. Tones are silenced; their timing is the same.
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${RUNS:-41}
export QUILMAR_SOUND=off
echo "machine: $(nproc) cores, $(uname -srm), $(date -u +%Y-%m-%d)"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  echo; echo "== in /dev/shm (tmpfs)"
  TMPDIR=/dev/shm "$build/quilmar_bench" "$build/quilmar" "$build/spawn_measure" "$runs"
fi
echo; echo "== in $build (disk: $(df -T "$build" | awk 'NR==2 {print $2}'))"
TMPDIR="$build" "$build/quilmar_bench" "$build/quilmar" "$build/spawn_measure" "$runs"

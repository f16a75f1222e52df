#!/usr/bin/env bash
# Measures the Release build: a conversion against the floor programs and `true` on a memory
# file system and on the disk the build lives on, the cost of long DORINFO1.DEF lines, and the
# timing of the two failing runs. Tones are silenced; their timing is the same.
#   scripts/bench.sh BUILD_DIR [PACKAGE_BUILD_DIR]
# The programs are installed into a scratch directory first and run from there, as a sysop
# runs an installed quilmar. The runs are pinned to one processor where taskset is there:
# moving between processors costs more than what is measured.
set -euo pipefail
build=$(realpath "${1:-build}")
package_build=${2:-}
runs=${RUNS:-201}
export QUILMAR_SOUND=off
bin=$(mktemp -d)
scratch=$(mktemp -d)
trap 'rm -rf "$bin" "$scratch"' EXIT
for program in quilmar floor_converter floor_converter_host_rules spawn_measure quilmar_bench; do
  install -m 755 "$build/$program" "$bin/$program"
done
options=()
# The floors laid out as quilmar is, where the build lays quilmar out (x86-64 with lld).
if [ -x "$build/floor_converter_laid_out" ]; then
  for program in floor_converter_laid_out floor_converter_host_rules_laid_out; do
    install -m 755 "$build/$program" "$bin/$program"
  done
  options+=(--laid-out "$bin/floor_converter_laid_out" "$bin/floor_converter_host_rules_laid_out")
fi
if [ -n "$package_build" ] && [ -x "$package_build/quilmar" ]; then
  install -m 755 "$package_build/quilmar" "$bin/quilmar-dynamic"
  options+=(--dynamic "$bin/quilmar-dynamic")
fi
# Each program is then read back from the disk by its first run, as an installed program is
# after a restart: how its file was written (by the linker, by install) changes how the kernel
# holds it in memory, and with that the cost of every later start by a few percent.
sync
for program in "$bin"/*; do dd if="$program" iflag=nocache count=0 status=none; done
pin=()
if command -v taskset >/dev/null; then pin=(taskset -c "$(($(nproc) - 1))"); fi

echo "machine: $(nproc) cores, $(uname -srm), $(date -u +%Y-%m-%d)"
echo "quilmar binary: $(stat -c %s "$bin/quilmar") bytes ($(size "$bin/quilmar" | awk 'NR==2 {print $1}') bytes of text)"
# The system calls of one successful conversion, DOOR.SYS already there.
cp "$(dirname "$0")/../samples/node1/DORINFO1.DEF" "$scratch/"
for program in quilmar floor_converter floor_converter_host_rules; do
  (cd "$scratch" && "$bin/$program" . . </dev/null >/dev/null 2>&1)
  calls=$(cd "$scratch" && strace -f -c -o "$scratch/calls" "$bin/$program" . . </dev/null >/dev/null 2>&1;
    awk '/^100.00/ {print $4}' "$scratch/calls")
  echo "system calls of one conversion, $program: $calls"
done
measure() {
  TMPDIR="$1" "${pin[@]}" "$bin/quilmar_bench" "$bin/quilmar" "$bin/spawn_measure" \
    "$bin/floor_converter" "$bin/floor_converter_host_rules" "$runs" "${options[@]}"
}
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  echo; echo "== in /dev/shm (tmpfs)"
  measure /dev/shm
fi
echo; echo "== in $build (disk: $(df -T "$build" | awk 'NR==2 {print $2}'))"
measure "$build"

#!/usr/bin/env bash
# quilmar.exe under wine: the median wall time of a conversion against a mingw program that
# only starts and ends, alternating the two, and the peak memory of each (wine's own included).
# Emulated: a measure of the program's own start-up cost under wine, not of Windows.
set -euo pipefail
windows=$(realpath "$1")
wine=$2
runs=${RUNS:-41}
export WINEPREFIX="$windows/wineprefix" WINEDEBUG=-all QUILMAR_SOUND=off
[ -d "$WINEPREFIX" ] || "$wine" wineboot -i >/dev/null 2>&1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/node1" "$work/doors"
cp "$(dirname "$0")/../samples/node1/DORINFO1.DEF" "$work/node1/"
cd "$work"
"$wine" wineserver -p 60 >/dev/null 2>&1 || true  # one server for all the runs
measure() {  # prints "milliseconds kilobytes" of one run
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" </dev/null >/dev/null 2>&1 || true
  awk '{printf "%.1f %d\n", $1 * 1000, $2}' "$work/time"
}
: > quilmar.times
: > trivial.times
for _ in $(seq "$runs"); do
  measure "$wine" "$windows/trivial.exe" >> trivial.times
  measure "$wine" "$windows/quilmar.exe" node1 doors >> quilmar.times
done
median() { sort -n -k"$2" "$1" | awk -v k="$2" '{v[NR]=$k} END {print v[int((NR+1)/2)]}'; }
echo "machine: $(nproc) cores, $(uname -srm), wine $("$wine" --version 2>/dev/null), $(date -u +%Y-%m-%d)"
echo "conversion under wine: $(median quilmar.times 1) ms, $(median quilmar.times 2) KiB peak"
echo "trivial mingw program: $(median trivial.times 1) ms, $(median trivial.times 2) KiB peak"
awk 'NR==FNR {q[FNR]=$1; next} {print q[FNR] / $1}' quilmar.times trivial.times | sort -n |
  awk '{v[NR]=$1} END {printf "median ratio: %.2f (%d paired runs)\n", v[int((NR+1)/2)], NR}'

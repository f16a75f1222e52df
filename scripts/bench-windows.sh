#!/usr/bin/env bash
# quilmar.exe under wine: the median wall time of a conversion against a mingw program of the
# same width that only starts and ends, in paired runs (one of each, the first of the pair
# taking turns), and the peak memory of each (wine's own included). Timed in microseconds by
# the benchmark's static helper. Emulated: a measure of the program's own start-up cost under
# wine, not of Windows.
#   scripts/bench-windows.sh WINDOWS_BUILD WINE_LOADER SPAWN_MEASURE
set -euo pipefail
windows=$(realpath "$1")
wine=$2
spawn=$(realpath "$3")
runs=${RUNS:-41}
export WINEPREFIX="$windows/wineprefix" WINEDEBUG=-all QUILMAR_SOUND=off
[ -d "$WINEPREFIX" ] || /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/node1" "$work/doors"
cp "$(dirname "$0")/../samples/node1/DORINFO1.DEF" "$work/node1/"
"$wine" wineserver -p 60 >/dev/null 2>&1 || true  # one server for all the runs
# Each prints "microseconds kilobytes status".
trivial() { "$spawn" "$work" "$wine" "$windows/trivial.exe"; }
quilmar() { "$spawn" "$work" "$wine" "$windows/quilmar.exe" node1 doors; }
trivial >/dev/null && quilmar >/dev/null  # the first start of each loads wine's files
: > "$work/quilmar.times"
: > "$work/trivial.times"
for round in $(seq "$runs"); do
  if [ $((round % 2)) -eq 0 ]; then
    trivial >> "$work/trivial.times"
    quilmar >> "$work/quilmar.times"
  else
    quilmar >> "$work/quilmar.times"
    trivial >> "$work/trivial.times"
  fi
done
median() { sort -n -k"$2" "$1" | awk -v k="$2" '{v[NR]=$k} END {print v[int((NR+1)/2)]}'; }
width=32
x86_64-w64-mingw32-objdump -f "$windows/quilmar.exe" | grep -q pei-x86-64 && width=64
echo "machine: $(nproc) cores, $(uname -srm), $("$wine" --version 2>/dev/null), $(date -u +%Y-%m-%d)"
echo "$width-bit quilmar.exe under $wine, $runs paired runs"
awk '$3 != 0 {bad++} END {if (bad) print bad " conversions did not end with 0"}' "$work/quilmar.times"
echo "conversion: $(median "$work/quilmar.times" 1 | awk '{printf "%.2f", $1 / 1000}') ms, $(median "$work/quilmar.times" 2) KiB peak"
echo "trivial:    $(median "$work/trivial.times" 1 | awk '{printf "%.2f", $1 / 1000}') ms, $(median "$work/trivial.times" 2) KiB peak"
paste "$work/quilmar.times" "$work/trivial.times" | awk '{print $1 / $4}' | sort -n |
  awk '{v[NR]=$1} END {printf "median ratio quilmar / trivial: %.3f (target <= 1.10)\n", v[int((NR+1)/2)]}'

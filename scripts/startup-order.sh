#!/usr/bin/env bash
# Writes the symbol order a static x86-64 program is linked in: the functions and the data one
# conversion touches, in the order it first touches them. The linker lays them out together,
# so a run maps a few pages of the image, not pieces of all of it. `make startup-order` writes
# those of quilmar (cmake/quilmar.order) and of the floor programs (bench/*.order):
#   scripts/startup-order.sh BUILD_DIR [PROGRAM] > ORDER_FILE
# The code comes from a native run stepped one instruction at a time (code_trace), so that it
# takes the paths the processor and the kernel choose; the data from valgrind's lackey, which
# records every access. Each string-function variant that ran brings its siblings for the other
# instruction sets with it, for the processors that choose those.
set -euo pipefail
build=$(realpath "${1:-build}")
binary="$build/${2:-quilmar}"
top=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$top/samples/node1/DORINFO1.DEF" "$scratch/"
export QUILMAR_SOUND=off
(cd "$scratch" && "$binary" . . </dev/null >/dev/null)
(cd "$scratch" && "$build/code_trace" "$scratch/code" "$binary" . . </dev/null >/dev/null)
(cd "$scratch" && valgrind --tool=lackey --trace-mem=yes --log-file="$scratch/lackey" \
  "$binary" . . </dev/null >/dev/null)
grep -v '^I' "$scratch/lackey" >"$scratch/data"
nm --defined-only -S -n "$binary" >"$scratch/symbols"
awk '
  function hex(text,   position, value) {
    value = 0
    for (position = 1; position <= length(text); ++position) {
      value = value * 16 + index("0123456789abcdef", substr(text, position, 1)) - 1
    }
    return value
  }
  FNR == NR {
    start[++count] = hex($1)
    # A symbol without a size (start-up code in assembly) reaches to the next one.
    if (count > 1 && end[count - 1] < 0) end[count - 1] = start[count]
    if (NF == 4) { end[count] = start[count] + hex($2); kind[count] = $3; name[count] = $4 }
    else { end[count] = -1; kind[count] = $2; name[count] = $3 }
    next
  }
  /^(I| [LSM]) / {
    split($2, parts, ",")
    address = hex(parts[1])
    if (address >= 268435456 || address in looked_up) next  # the image only, not the heap or stack
    looked_up[address] = 1
    low = 1; high = count
    while (low < high) { middle = int((low + high + 1) / 2); if (start[middle] <= address) low = middle; else high = middle - 1 }
    if (start[low] > address || address >= end[low]) next
    code = kind[low] ~ /^[tTwWi]$/
    if ($1 == "I" && !code) next
    if ($1 != "I" && code) next
    if ($1 != "I" && kind[low] !~ /^[dDbBvVrR]$/) next
    if (name[low] in listed) next
    listed[name[low]] = 1
    # Data of a page or more comes after the small data, which then shares few pages.
    if (!code && end[low] - start[low] >= 4096) large[++large_count] = name[low]
    else order[++listed_count] = name[low]
  }
  END {
    for (index_ = 1; index_ <= large_count; ++index_) order[++listed_count] = large[index_]
    for (index_ = 1; index_ <= listed_count; ++index_) {
      print order[index_]
      if (match(order[index_], /^__[a-z0-9]+_(sse2|sse4_2|avx2|avx)/)) {
        base = order[index_]; sub(/_(sse2|sse4_2|avx2|avx)(_unaligned)?(_erms)?(_movbe)?(_rtm)?$/, "", base)
        for (other = 1; other <= count; ++other) {
          symbol = name[other]
          if (symbol in listed) continue
          if (symbol ~ ("^" base "_(evex|avx512|avx2|avx)(_unaligned)?(_erms)?(_movbe)?$")) {
            listed[symbol] = 1; print symbol
          }
        }
      }
    }
  }' "$scratch/symbols" "$scratch/code" "$scratch/data"

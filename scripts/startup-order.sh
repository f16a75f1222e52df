#!/usr/bin/env bash
# Writes the symbol order the static x86-64 build is linked in (cmake/startup-order.txt): the
# functions and the writable data one conversion touches, in the order it first touches them.
# The linker lays them out together, so a run maps a few pages of the image, not pieces of
# all of it. Run it again after a change of what a conversion calls:
#   scripts/startup-order.sh BUILD_DIR > cmake/startup-order.txt
# It runs the build's quilmar under valgrind's lackey, which records every access. valgrind
# picks other string-function variants than the processor does, so each variant it ran brings
# its siblings for the newer instruction sets with it.
set -euo pipefail
binary=$(realpath "${1:-build}/quilmar")
top=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$top/samples/node1/DORINFO1.DEF" "$scratch/"
(cd "$scratch" && QUILMAR_SOUND=off "$binary" . . </dev/null >/dev/null)
(cd "$scratch" && QUILMAR_SOUND=off valgrind --tool=lackey --trace-mem=yes \
  --log-file="$scratch/trace" "$binary" . . </dev/null >/dev/null)
nm --defined-only -S -n "$binary" | awk 'NF == 4' >"$scratch/symbols"
awk '
  function hex(text,   position, value) {
    value = 0
    for (position = 1; position <= length(text); ++position) {
      value = value * 16 + index("0123456789abcdef", substr(text, position, 1)) - 1
    }
    return value
  }
  FNR == NR {
    start[++count] = hex($1); end[count] = start[count] + hex($2)
    kind[count] = $3; name[count] = $4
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
    if (!(name[low] in listed)) { listed[name[low]] = 1; order[++listed_count] = name[low] }
  }
  END {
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
  }' "$scratch/symbols" "$scratch/trace"

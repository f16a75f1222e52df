#!/usr/bin/env bash
# Runs each fuzzer for a bounded time from the seed corpus in fuzz/corpus; fails on a finding.
set -euo pipefail
build=$(realpath "$1")
seconds=$2
top=$(cd "$(dirname "$0")/.." && pwd)
for fuzzer in dorinfo text_to_number dos_path; do
  corpus="$build/corpus/$fuzzer"
  mkdir -p "$corpus" "$build/artifacts"
  cp -n "$top/fuzz/corpus/$fuzzer/"* "$corpus/" 2>/dev/null || true
  echo "fuzzing $fuzzer for ${seconds}s"
  "$build/${fuzzer}_fuzzer" "$corpus" -max_total_time="$seconds" -max_len=4096 \
    -artifact_prefix="$build/artifacts/${fuzzer}-" -print_final_stats=1 2>"$build/$fuzzer.log" ||
    { tail -n 40 "$build/$fuzzer.log"; echo "fuzzer $fuzzer found a fault" >&2; exit 1; }
  grep -E '^stat::number_of_executed_units' "$build/$fuzzer.log" || true
done

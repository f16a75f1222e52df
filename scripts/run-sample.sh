#!/usr/bin/env bash
# Converts the bundled sample node directory in a scratch copy, on this terminal.
set -euo pipefail
binary=$(realpath "$1")
top=$(cd "$(dirname "$0")/.." && pwd)
scratch="$top/scratch"
rm -rf "$scratch" && mkdir -p "$scratch"
cp -r "$top/samples/node1" "$scratch/node1"
cd "$scratch"
status=0
"$binary" node1 node1 || status=$?
echo "quilmar ended with status $status; the result is in $scratch/node1/DOOR.SYS"
exit "$status"

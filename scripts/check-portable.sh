#!/usr/bin/env bash
# Every source outside the operating systems' own host folders compiles for Windows as plain
# C++20: the DOS model, the services, the seam, what the terminal and sound-card hosts and the
# drive-letter hosts share, and the program's steps know nothing of the operating system.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
compiler=${PORTABLE_CXX:-x86_64-w64-mingw32-g++-posix}
command -v "$compiler" >/dev/null || { echo "check-portable: $compiler is missing" >&2; exit 1; }
cd "$top"
mapfile -t sources < <(find src -name '*.cpp' -not -path 'src/host/posix/*' -not -path 'src/host/windows/*' \
  -not -path 'src/host/dos/*' | sort)
failed=0
for source in "${sources[@]}"; do
  "$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror -Isrc \
    -DQUILMAR_VERSION=\"0\" "$source" || {
    echo "check-portable: $source does not compile for Windows" >&2
    failed=1
  }
done
[ "$failed" -eq 0 ] &&
  echo "check-portable: ${#sources[@]} sources outside the hosts' own folders compile with $compiler"
exit "$failed"

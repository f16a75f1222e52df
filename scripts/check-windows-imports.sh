#!/usr/bin/env bash
# Checks what a quilmar.exe needs from Windows: every function of its import table is one that
# packaging/windows/windows7-functions.txt names (all of them Windows 7's), winmm is not
# imported at all (it is loaded by its full path when the first tone is due), and every
# function taken with GetProcAddress is named in the list too.
#   scripts/check-windows-imports.sh QUILMAR_EXE [IMPORTS]
# IMPORTS, when given, is the objdump -p text to check instead of the program's own (the test
# of the check itself).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=$1
list="$top/packaging/windows/windows7-functions.txt"
if [ $# -ge 2 ]; then
  dump=$(cat "$2")
else
  objdump=x86_64-w64-mingw32-objdump
  command -v "$objdump" >/dev/null || objdump=i686-w64-mingw32-objdump
  dump=$("$objdump" -p "$program")
fi
imported=$(awk '/DLL Name:/ {dll=toupper($3); next}
  /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_]/ {print dll, $3}' <<< "$dump" | sort -u)
allowed=$(awk '!/^#/ && $3 == "imported" {print toupper($1), $2}' "$list" | sort -u)
failed=0
missing=$(comm -23 <(echo "$imported") <(echo "$allowed"))
if [ -n "$missing" ]; then
  echo "$program imports what packaging/windows/windows7-functions.txt does not name:" >&2
  sed 's/^/  /' <<< "$missing" >&2
  failed=1
fi
if grep -q '^WINMM.DLL ' <<< "$imported"; then
  echo "$program imports winmm at start; it is to be loaded when the first tone is due" >&2
  failed=1
fi
taken=$(grep -o 'find(library, "[A-Za-z0-9_]*"' "$top/src/host/windows/winmm.cpp" |
  sed 's/.*"\(.*\)"/\1/' | sort -u)
for function in $taken; do
  grep -Eq "^WINMM.dll $function GetProcAddress$" "$list" ||
    { echo "GetProcAddress takes $function, which the list does not name" >&2; failed=1; }
done
[ "$failed" -eq 0 ] || exit 1
echo "imports of $(basename "$(dirname "$program")")/$(basename "$program"): $(wc -l <<< "$imported") functions, all of them Windows 7's; winmm loaded when needed"

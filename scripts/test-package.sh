#!/usr/bin/env bash
# The Debian package, as a sysop would meet it: lintian finds no error and no warning that is
# not overridden with its reason; installed with dpkg, the program answers --version, its
# manual page reads and it converts the sample; removed again, nothing of it is left.
set -euo pipefail
deb=$(ls "$1"/quilmar_*.deb)
top=$(cd "$(dirname "$0")/.." && pwd)
passed=0
pass() { passed=$((passed + 1)); echo "package test: $1"; }

# lintian says it would rather not run as root; its verdict is the same.
lintian --fail-on error,warning "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error,warning "$deb" >/dev/null 2>&1
pass "lintian shows no error and no warning"

if [ "$(id -u)" -ne 0 ]; then
  echo "package test: installing a package needs root; the dpkg part is skipped"
  echo "$passed passed, 0 failed"
  exit 0
fi
if dpkg-query -W -f='${Status}' quilmar 2>/dev/null | grep -q 'install ok installed'; then
  echo "package test: quilmar is installed on this machine already; not touching it" >&2
  exit 1
fi
mapfile -t files < <(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$')
dpkg -i "$deb" >/dev/null
trap 'dpkg -r quilmar >/dev/null 2>&1 || true' EXIT

version=$(sed -n 's/^project(quilmar VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
[ "$(/usr/bin/quilmar --version)" = "quilmar $version" ]
pass "the installed quilmar --version says quilmar $version"

MANPAGER=cat MANWIDTH=80 man quilmar 2>/dev/null | grep -q 'convert the BBS drop file'
pass "man quilmar shows the manual page"

scratch=$(mktemp -d)
cp -r "$top/samples/node1" "$scratch/node1"
(cd "$scratch" && QUILMAR_SOUND=off /usr/bin/quilmar node1 node1 </dev/null >/dev/null)
cmp -s <(head -c 7 "$scratch/node1/DOOR.SYS") <(printf 'COM1:\r\n')
rm -rf "$scratch"
pass "the installed quilmar converts the sample node"

dpkg -r quilmar >/dev/null
trap - EXIT
for file in "${files[@]}"; do
  [ ! -e "$file" ] || { echo "package test: $file is left after dpkg -r" >&2; exit 1; }
done
! dpkg-query -W -f='${Status}' quilmar 2>/dev/null | grep -q installed
pass "dpkg -r leaves none of its ${#files[@]} files behind"
echo "$passed passed, 0 failed"

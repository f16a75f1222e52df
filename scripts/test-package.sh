#!/usr/bin/env bash
# The Debian package, as a sysop would meet it: lintian finds no error and no warning that is
# not overridden with its reason; installed with dpkg, the program answers --version, its
# manual page reads and it converts the sample; removed again, nothing of it is left. dpkg works
# in a scratch root with a database of its own, so a quilmar installed on this machine is never
# used or touched, and no root is needed. VERSION is the one the build gives the program
# (the deb_package test of the package's build passes it).
#   scripts/test-package.sh DIR VERSION
set -euo pipefail
deb=$(ls "$1"/quilmar_*.deb)
version=$2
top=$(cd "$(dirname "$0")/.." && pwd)
passed=0
pass() { passed=$((passed + 1)); echo "package test: $1"; }

# lintian says it would rather not run as root; its verdict is the same.
lintian --fail-on error,warning "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error,warning "$deb" >/dev/null 2>&1
pass "lintian shows no error and no warning"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
in_root=(dpkg --root="$root" --force-not-root --force-depends --force-script-chrootless)
mapfile -t files < <(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$')
# The scratch root has none of the libraries the package depends on: dpkg says so, and goes on.
"${in_root[@]}" -i "$deb" >"$root/dpkg.log" 2>&1 || { cat "$root/dpkg.log" >&2; exit 1; }
dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' quilmar | grep -q 'install ok installed'
pass "dpkg -i installs it into a scratch root"

[ "$("$root/usr/bin/quilmar" --version)" = "quilmar $version" ]
pass "the installed quilmar --version says quilmar $version"

MANPAGER=cat MANWIDTH=80 man -l "$root/usr/share/man/man1/quilmar.1.gz" 2>/dev/null |
  grep -q 'convert the BBS drop file'
pass "man shows the installed manual page"

scratch=$(mktemp -d)
cp -r "$top/samples/node1" "$scratch/node1"
(cd "$scratch" && QUILMAR_SOUND=off "$root/usr/bin/quilmar" node1 node1 </dev/null >/dev/null)
cmp -s <(head -c 7 "$scratch/node1/DOOR.SYS") <(printf 'COM1:\r\n')
rm -rf "$scratch"
pass "the installed quilmar converts the sample node"

"${in_root[@]}" -r quilmar >"$root/dpkg.log" 2>&1 || { cat "$root/dpkg.log" >&2; exit 1; }
for file in "${files[@]}"; do
  [ ! -e "$root$file" ] || { echo "package test: $file is left after dpkg -r" >&2; exit 1; }
done
! dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' quilmar 2>/dev/null |
  grep -q ' installed'
pass "dpkg -r leaves none of its ${#files[@]} files behind"
echo "$passed passed, 0 failed"

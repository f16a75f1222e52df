#!/usr/bin/env bash
# Checks a cross-built Debian package without installing it: its metadata names the
# architecture and the dependencies, and it holds the program for that architecture, the
# manual page and the documents.
set -euo pipefail
deb=$(ls "$1"/quilmar_*.deb)
architecture=$2
case $architecture in
  arm64) machine='ARM aarch64' ;;
  armhf) machine='ARM, EABI5' ;;
  *) machine='x86-64' ;;
esac
[ "$(dpkg-deb -f "$deb" Architecture)" = "$architecture" ]
dpkg-deb -f "$deb" Depends | grep -q 'libc6'
[ "$(dpkg-deb -f "$deb" Recommends)" = libasound2 ]
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/quilmar ./usr/share/man/man1/quilmar.1.gz ./usr/share/doc/quilmar/copyright \
  ./usr/share/doc/quilmar/changelog.Debian.gz ./usr/share/doc/quilmar/README.md.gz; do
  grep -qx "$file" <<< "$contents" || { echo "$deb lacks $file" >&2; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch"
file -b "$scratch/usr/bin/quilmar" | grep -q "$machine" ||
  { echo "$deb: the program is not for $architecture" >&2; exit 1; }
echo "checked $(basename "$deb"): $architecture, $(dpkg-deb -f "$deb" Depends)"

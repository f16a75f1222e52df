#!/usr/bin/env bash
# Installs what building and testing quilmar needs and a fresh Debian machine may lack.
set -euo pipefail

packages=(cmake g++ make libgtest-dev libncurses-dev libasound2-dev tmux ncurses-base procps util-linux clang libclang-rt-14-dev man-db g++-mingw-w64-x86-64-posix strace)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
run_as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "need root (or sudo) to install: ${missing[*]}" >&2; exit 1; }
  run_as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${run_as_root[@]}" apt-get update -q
"${run_as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

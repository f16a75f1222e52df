#!/usr/bin/env bash
# What the arm64 and armhf builds need: the cross compilers, and terminfo and ALSA of those
# architectures from Debian's multiarch packages. With --tests, also what their tests need:
# qemu user emulation, GoogleTest's sources and `file`.
set -euo pipefail
for architecture in arm64 armhf; do
  if ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
    [ "$(id -u)" -eq 0 ] || { echo "run as root once: dpkg --add-architecture $architecture" >&2; exit 1; }
    dpkg --add-architecture "$architecture"
    rm -f /var/lib/apt/lists/lock  # the next install brings the new lists
  fi
done
packages=(g++-aarch64-linux-gnu g++-arm-linux-gnueabihf libncurses-dev:arm64 libasound2-dev:arm64
  libncurses-dev:armhf libasound2-dev:armhf)
if [ "${1:-}" = --tests ]; then
  packages+=(qemu-user-static googletest libstdc++6:arm64 libstdc++6:armhf file)
fi
exec "$(dirname "$0")/install-packages.sh" "${packages[@]}"

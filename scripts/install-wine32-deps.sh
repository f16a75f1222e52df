#!/usr/bin/env bash
# What the 32-bit Windows tests need beside wine64: wine's 32-bit side (wine32 of the i386
# architecture, in the same prefix), and the test sound card built for the i386 ALSA that
# 32-bit wine loads (a compiler for i386 Linux and ALSA's i386 headers).
set -euo pipefail
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  [ "$(id -u)" -eq 0 ] || { echo "run as root once: dpkg --add-architecture i386" >&2; exit 1; }
  dpkg --add-architecture i386
  rm -f /var/lib/apt/lists/lock  # the next install brings the new lists
fi
exec "$(dirname "$0")/install-packages.sh" wine32:i386 gcc-i686-linux-gnu libc6-dev-i386-cross \
  libasound2-dev:i386 \
  g++-mingw-w64-i686-posix

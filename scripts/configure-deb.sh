#!/usr/bin/env bash
# Configures the Debian package's build in DIR for ARCH: this machine's architecture, or arm64
# or armhf through their toolchain files.
set -euo pipefail
build=$1
architecture=$2
top=$(cd "$(dirname "$0")/.." && pwd)
toolchain=()
if [ "$architecture" != "$(dpkg --print-architecture)" ]; then
  case $architecture in
    arm64) triple=aarch64-linux-gnu ;;
    armhf) triple=arm-linux-gnueabihf ;;
    *) echo "no package for $architecture" >&2; exit 1 ;;
  esac
  toolchain=(-DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-$triple.cmake")
fi
cmake -S "$top" -B "$build" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release -DQUILMAR_TESTS=OFF \
  -DQUILMAR_PACKAGE=ON -DQUILMAR_DEB_ARCHITECTURE="$architecture" -DCMAKE_INSTALL_PREFIX=/usr

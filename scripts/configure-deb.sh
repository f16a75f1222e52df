#!/usr/bin/env bash
# Configures the Debian package's build in DIR for ARCH: this machine's architecture, or arm64
# or armhf through their toolchain files.
set -euo pipefail
build=$1
architecture=$2
top=$(cd "$(dirname "$0")/.." && pwd)
preset=deb
if [ "$architecture" != "$(dpkg --print-architecture)" ]; then
  case $architecture in
    arm64 | armhf) preset=deb-$architecture ;;
    *) echo "no package for $architecture" >&2; exit 1 ;;
  esac
fi
cmake -S "$top" --preset "$preset" -B "$build" -DQUILMAR_DEB_ARCHITECTURE="$architecture"

#!/usr/bin/env bash
# What the DOS build and its tests need beyond the build dependencies: Debian's g++ for i686
# (its 32-bit headers; g++-multilib would remove the ARM cross compilers), binutils (objdump)
# and python3 for the MZ writer; with --tests, DOSBox to run QUILMAR.EXE headless and unicorn,
# the CPU emulator of the timing and number tests.
set -euo pipefail
here=$(dirname "$0")
"$here/install-build-deps.sh"
packages=(g++-i686-linux-gnu binutils python3)
if [ "${1:-}" = "--tests" ]; then packages+=(dosbox python3-unicorn); fi
exec "$here/install-packages.sh" "${packages[@]}"

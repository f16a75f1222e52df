#!/usr/bin/env bash
# What the DOS build and its tests need beyond the build dependencies: the 32-bit C and C++
# headers (g++-multilib; the C++ library's headers are used, never its code), binutils
# (ld, objcopy, objdump) and python3 for the MZ writer; with --tests, DOSBox to run
# QUILMAR.EXE headless and unicorn, the CPU emulator of the timing and number tests.
set -euo pipefail
here=$(dirname "$0")
"$here/install-build-deps.sh"
packages=(binutils python3 g++-multilib)
if [ "${1:-}" = "--tests" ]; then packages+=(dosbox python3-unicorn); fi
exec "$here/install-packages.sh" "${packages[@]}"

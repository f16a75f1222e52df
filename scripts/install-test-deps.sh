#!/usr/bin/env bash
# What the tests need on top of the build: GoogleTest, a terminal (tmux), strace for the
# fault tests, clang for the fuzzers and sanitizers, mingw-w64 and wine for the Windows builds
# (both widths) and their tests, the Debian packaging tools, and what the DOS build and its tests
# need.
set -euo pipefail
here=$(dirname "$0")
"$here/install-build-deps.sh"
"$here/install-packages.sh" libgtest-dev tmux ncurses-base procps util-linux man-db \
  clang libclang-rt-14-dev g++-mingw-w64-x86-64-posix mingw-w64 googletest wine64 strace \
  dpkg-dev lintian
# The DOS build and its tests: g++ for i686, DOSBox and unicorn.
"$here/install-dos-deps.sh" --tests
exec "$here/install-wine32-deps.sh"

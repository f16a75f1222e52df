#!/usr/bin/env bash
# What the tests need on top of the build: GoogleTest, a terminal (tmux), strace for the
# fault tests, clang for the fuzzers and sanitizers, mingw-w64 for the Windows compile check,
# and the Debian packaging tools.
set -euo pipefail
here=$(dirname "$0")
"$here/install-build-deps.sh"
exec "$here/install-packages.sh" libgtest-dev tmux ncurses-base procps util-linux man-db \
  clang libclang-rt-14-dev g++-mingw-w64-x86-64-posix mingw-w64 googletest wine64 strace \
  dpkg-dev lintian

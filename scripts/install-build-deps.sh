#!/usr/bin/env bash
# What building and installing quilmar needs: a C++20 compiler, CMake, lld (which lays out the
# static x86-64 build), terminfo and ALSA's headers.
exec "$(dirname "$0")/install-packages.sh" cmake g++ make lld libncurses-dev libasound2-dev

#!/usr/bin/env bash
# What building and installing quilmar needs: a C++20 compiler, CMake, terminfo and ALSA's
# headers.
exec "$(dirname "$0")/install-packages.sh" cmake g++ make libncurses-dev libasound2-dev

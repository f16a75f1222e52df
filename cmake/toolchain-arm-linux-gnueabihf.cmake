# 32-bit ARM Linux with hardware floating point (armhf: Raspberry Pi OS 32-bit).
set(QUILMAR_CROSS_TRIPLE arm-linux-gnueabihf)
set(QUILMAR_CROSS_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-linux-cross.cmake)

# 64-bit ARM Linux (arm64: Raspberry Pi OS 64-bit).
set(QUILMAR_CROSS_TRIPLE aarch64-linux-gnu)
set(QUILMAR_CROSS_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-linux-cross.cmake)

# Cross-compiles quilmar for another Linux architecture with Debian's cross compiler and the
# multiarch libraries; ctest runs the results under qemu user emulation. The including file
# names the compiler triple and the processor.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${QUILMAR_CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${QUILMAR_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${QUILMAR_CROSS_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${QUILMAR_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH /usr/${QUILMAR_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-${QUILMAR_CROSS_PROCESSOR}-static)

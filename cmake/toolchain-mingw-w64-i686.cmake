# quilmar.exe for 32-bit Windows (make windows32), from the same sources as the 64-bit one.
set(QUILMAR_MINGW_TRIPLE i686-w64-mingw32)
set(QUILMAR_MINGW_PROCESSOR i686)
set(QUILMAR_MINGW_WINE /usr/lib/wine/wine)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)

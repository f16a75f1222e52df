# quilmar.exe for 64-bit Windows (make windows).
set(QUILMAR_MINGW_TRIPLE x86_64-w64-mingw32)
set(QUILMAR_MINGW_PROCESSOR x86_64)
set(QUILMAR_MINGW_WINE /usr/lib/wine/wine64)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)

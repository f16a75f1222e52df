# QUILMAR.EXE for DOS with Debian's g++ and binutils: real-mode code for a 386 or later
# (-m16), freestanding, small model (src/host/dos/runtime/dos.ld). Failures hand over to the
# error trap directly, since nothing resumes and nothing unwinds. The tests' part of this build
# is the small DOS programs they run beside QUILMAR.EXE (tests/dos/programs).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
# Debian's g++ for i686, whose 32-bit C and C++ headers are its own (the multilib packages of the
# native g++ would give them too, but Debian has them conflict with the ARM cross compilers).
# Only the headers are used, never the C or C++ library's code.
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_ASM_COMPILER i686-linux-gnu-gcc)
# A freestanding compiler links nothing by itself: its checks build a library instead.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(QUILMAR_HOST dos CACHE STRING "The host folder of this build" FORCE)
set(QUILMAR_RAISE_HANDS_OVER ON CACHE BOOL "" FORCE)

# -mregparm=3, the 4-byte stack alignment of the i386 ABI's own era and link-time optimisation
# keep the code within its 64 KiB segment (measured: 64.2 KiB without the optimisation across
# files, 51.6 KiB with it; docs/performance.md); -fno-pie because Debian's compiler makes
# position-independent code unless told.
set(quilmar_dos_code_flags
  "-m16 -march=i386 -fno-pie -fno-pic -mregparm=3 -mpreferred-stack-boundary=2 -Os -flto")
set(quilmar_dos_flags
  "${quilmar_dos_code_flags} -ffreestanding -fno-exceptions -fno-rtti"
  "-fno-asynchronous-unwind-tables -fno-unwind-tables -fno-threadsafe-statics"
  "-fno-stack-protector -ffunction-sections -fdata-sections")
string(JOIN " " quilmar_dos_flags ${quilmar_dos_flags})
set(CMAKE_C_FLAGS_INIT "${quilmar_dos_flags}")
set(CMAKE_CXX_FLAGS_INIT "${quilmar_dos_flags}")
set(CMAKE_ASM_FLAGS_INIT "-m16")
# -Os in every build type: -O3 would not fit.
foreach(type RELEASE MINSIZEREL RELWITHDEBINFO DEBUG)
  set(CMAKE_C_FLAGS_${type} "-DNDEBUG" CACHE STRING "" FORCE)
  set(CMAKE_CXX_FLAGS_${type} "-DNDEBUG" CACHE STRING "" FORCE)
endforeach()
# The link compiles the whole program once more, with the same code flags.
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "${quilmar_dos_code_flags} -nostdlib -static -no-pie -Wl,--gc-sections")

#pragma once

// mmsystem.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on

namespace quilmar::windows {

// The waveOut functions of winmm, which only sound needs. winmm is loaded when the first tone is
// due, not at start, so that a conversion loads nothing it does not use (and winmm brings user32
// and more with it); and by the full path of the system directory's copy, since winmm is no
// KnownDLL and a bare name would take a winmm.dll planted in the program's directory.
struct WinMm {
  decltype(&::waveOutOpen) open;
  decltype(&::waveOutPrepareHeader) prepare_header;
  decltype(&::waveOutWrite) write;
  decltype(&::waveOutUnprepareHeader) unprepare_header;
  decltype(&::waveOutReset) reset;
  decltype(&::waveOutClose) close;
};

// The functions, loaded at the first call; nothing when winmm or one of them is missing.
const WinMm* winmm();

}  // namespace quilmar::windows

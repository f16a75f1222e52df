/*
 * Binds the six waveOut functions at run time and gives callers one shared table of them, or null
 * unless all six were found. The outcome of the first call is kept, so a failed load is not tried
 * again.
 */
#include "host/windows/winmm.h"

#include <string>

namespace quilmar::windows {
namespace {

template <typename Function>
bool find(HMODULE library, const char* name, Function& function) {
  // The cast from FARPROC is how GetProcAddress is used.
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
  return function != nullptr;
}

const WinMm* load() {
  wchar_t directory[MAX_PATH];
  const UINT length = ::GetSystemDirectoryW(directory, MAX_PATH);
  // On success the length leaves out the terminator; when the buffer is too short it is the size
  // needed instead, so MAX_PATH or more means that there is no path to use.
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(directory, length) + L"\\winmm.dll";
  const HMODULE library = ::LoadLibraryW(path.c_str());
  if (library == nullptr) return nullptr;
  static WinMm functions;
  const bool complete = find(library, "waveOutOpen", functions.open) &&
                        find(library, "waveOutPrepareHeader", functions.prepare_header) &&
                        find(library, "waveOutWrite", functions.write) &&
                        find(library, "waveOutUnprepareHeader", functions.unprepare_header) &&
                        find(library, "waveOutReset", functions.reset) &&
                        find(library, "waveOutClose", functions.close);
  // A partly filled table is never handed out, so callers need only test the pointer to the table.
  return complete ? &functions : nullptr;
}

}  // namespace

const WinMm* winmm() {
  static const WinMm* const loaded = load();
  return loaded;
}

}  // namespace quilmar::windows

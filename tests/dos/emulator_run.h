#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

// A DOS program run on the CPU emulator of the DOS tests (tests/dos/emulator/dos_machine.py).
namespace quilmar::testing {

struct PortWrite {
  long long periods;  // timer periods from the start
  int port;
  int value;
};

struct EmulatorRun {
  int status = -1;
  std::string standard_output;
  std::string standard_error;
  std::vector<PortWrite> ports;
  long long exit_periods = 0;
  std::string screen;  // 4000 bytes of the adapter's video memory
  bool other_screen_untouched = false;
  std::pair<int, int> cursor;  // 0-based
  int keys_left = 0;
  bool vectors_restored = false;
  int dos_calls = 0;
  std::map<std::string, std::string> attributes;  // hexadecimal, of files given one
  int peak_heap = 0;
  int peak_stack = 0;
  std::vector<int> timer_modes;             // channel 0's modes as the program wrote them, in order
  int events_left = 0;                      // timed keyboard events the run ended before
  std::vector<std::string> calls;           // each int 21h call: AX in hexadecimal, and its path
  std::vector<int> critical_error_answers;  // what the int 24h handler answered, each time
};

struct Tone {
  long long start;  // timer periods from the start
  long long end;
  int divisor;
};

// The tones as the ports saw them: each from the divisor's second byte to the next divisor or
// the speaker's gate going off.
std::vector<Tone> tones_of(const EmulatorRun& run);

void expect_speaker_off_at_the_end(const EmulatorRun& run);

// Whether `run` made the int 21h call `ax` (four hexadecimal digits), on `path` where given.
bool made_call(const EmulatorRun& run, const std::string& ax, const std::string& path = "");

// Runs `program` (of the DOS build) with `drive` as C: and the machine's options.
EmulatorRun run_in_emulator(const std::string& drive, const std::vector<std::string>& options,
                            const std::string& program = "QUILMAR.EXE");

// The DOS build's directory: QUILMAR_DOS_BUILD_DIR, else build-dos in the source tree.
std::string dos_build_directory();

}  // namespace quilmar::testing

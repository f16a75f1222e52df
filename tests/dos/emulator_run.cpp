/*
 * Runs a DOS program in the Python emulator and turns the report it prints, one keyed line per
 * fact, into an EmulatorRun that tests examine. The helpers then work on that record alone: the
 * port writes, kept in the order printed, yield the tones and the speaker's final state, and the
 * call list answers which DOS calls were made.
 */
#include "dos/emulator_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "e2e/tmux_session.h"

namespace quilmar::testing {
namespace {

std::string from_hex(const std::string& hex) {
  std::string bytes;
  // Two digits make one byte, and an odd last digit is dropped.
  for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16)));
  }
  return bytes;
}

// The ELF file a program of the DOS build was made from, for its symbols.
std::string elf_of(const std::string& program) {
  if (program == "QUILMAR.EXE") return dos_build_directory() + "/src/host/dos/quilmar.elf";
  if (program == "NUMBERS.EXE") {
    return dos_build_directory() + "/tests/dos/programs/quilmar_number_table.elf";
  }
  // An empty result makes run_in_emulator leave out --elf.
  return "";
}

}  // namespace

std::vector<Tone> tones_of(const EmulatorRun& run) {
  std::vector<Tone> tones;
  bool sounding = false;
  for (std::size_t index = 0; index < run.ports.size(); ++index) {
    const PortWrite& write = run.ports[index];
    // B6h to port 43h sets up timer channel 2 for a low byte, then a high byte, so the next two
    // writes are taken as the divisor: A9h then 04h give 04A9h, 1193.
    if (write.port == 0x43 && write.value == 0xB6 && index + 2 < run.ports.size()) {
      // The old tone ends at the very time the new one starts, so tones in a row show no gap.
      if (sounding) tones.back().end = write.periods;
      const int divisor = run.ports[index + 1].value | (run.ports[index + 2].value << 8);
      // An end of -1 stays when nothing later stops the tone.
      tones.push_back({write.periods, -1, divisor});
      sounding = true;
      index += 2;
    } else if (write.port == 0x61 && (write.value & 3) == 0 && sounding) {
      tones.back().end = write.periods;
      sounding = false;
    }
  }
  return tones;
}

void expect_speaker_off_at_the_end(const EmulatorRun& run) {
  // The last write to port 61h decides, and a run without one counts as off.
  int gate = 0;
  for (const PortWrite& write : run.ports) {
    if (write.port == 0x61) gate = write.value & 3;
  }
  EXPECT_EQ(gate, 0) << "the speaker is on at the end";
}

std::string dos_build_directory() {
  const char* setting = std::getenv("QUILMAR_DOS_BUILD_DIR");
  return setting != nullptr ? setting : QUILMAR_SOURCE_DIR "/build-dos";
}

EmulatorRun run_in_emulator(const std::string& drive, const std::vector<std::string>& options,
                            const std::string& program) {
  std::string command = "/usr/bin/python3 " +
                        shell_quote(QUILMAR_SOURCE_DIR "/tests/dos/emulator/dos_machine.py") +
                        " --exe " + shell_quote(dos_build_directory() + "/" + program) +
                        " --drive " + shell_quote(drive);
  if (!elf_of(program).empty()) command += " --elf " + shell_quote(elf_of(program));
  // Options keep their order and come last, so a command tail after "--" stays at the end.
  for (const std::string& option : options) command += " " + shell_quote(option);
  EmulatorRun run;
  // Standard error is merged in, so a Python traceback also reaches the failure below.
  std::istringstream lines(shell_output(command + " 2>&1"));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    std::string hex;
    if (key == "status") {
      words >> run.status;
    } else if (key == "stdout") {
      words >> hex;
      run.standard_output = from_hex(hex);
    } else if (key == "stderr") {
      words >> hex;
      run.standard_error = from_hex(hex);
    } else if (key == "port") {
      PortWrite write{};
      // The port is hexadecimal but the value decimal: "43 182" is port 43h, value B6h.
      words >> write.periods >> std::hex >> write.port >> std::dec >> write.value;
      run.ports.push_back(write);
    } else if (key == "exit_periods") {
      words >> run.exit_periods;
    } else if (key == "screen") {
      words >> hex;
      run.screen = from_hex(hex);
    } else if (key == "other_screen_untouched") {
      words >> run.other_screen_untouched;
    } else if (key == "cursor") {
      words >> run.cursor.first >> run.cursor.second;
    } else if (key == "keys_left") {
      words >> run.keys_left;
    } else if (key == "vectors_restored") {
      words >> run.vectors_restored;
    } else if (key == "dos_calls") {
      words >> run.dos_calls;
    } else if (key == "attribute") {
      std::string name;
      words >> name >> hex;
      run.attributes[name] = hex;
    } else if (key == "peak_heap") {
      words >> run.peak_heap;
    } else if (key == "peak_stack") {
      words >> run.peak_stack;
    } else if (key == "timer_modes") {
      for (int mode; words >> std::hex >> mode;) run.timer_modes.push_back(mode);
    } else if (key == "events_left") {
      words >> run.events_left;
    } else if (key == "call") {
      std::string call;
      // The rest of the line is taken whole, so a path with blanks survives.
      std::getline(words >> std::ws, call);
      run.calls.push_back(call);
    } else if (key == "critical_error_answer") {
      run.critical_error_answers.emplace_back();
      words >> run.critical_error_answers.back();
    } else if (!line.empty() && key != "break_delivered") {
      // An unknown key fails the test, so a new kind of line needs its own branch here.
      ADD_FAILURE() << "the emulator says: " << line;
    }
  }
  return run;
}

bool made_call(const EmulatorRun& run, const std::string& ax, const std::string& path) {
  for (const std::string& call : run.calls) {
    // Without a path, ax is only a prefix; with one, the whole line must match, letter case
    // included.
    if (call.rfind(ax, 0) == 0 && (path.empty() || call == ax + " " + path)) return true;
  }
  return false;
}

}  // namespace quilmar::testing

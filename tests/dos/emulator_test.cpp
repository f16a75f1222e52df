// QUILMAR.EXE on a CPU emulator (tests/dos/emulator/dos_machine.py, on unicorn) for what DOSBox
// cannot show: the tones and the waits on a virtual clock, a key ending a wait, a monochrome
// adapter, the numbers, Ctrl-Break at every step, the file attributes, the error line's
// handle, and the peaks of heap and stack.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

#include "dos/emulator_run.h"
#include "e2e/end_to_end.h"
#include "e2e/screen_expectations.h"
#include "e2e/tmux_session.h"
#include "services/dos/dos_error.h"
#include "services/dos/pc_timer.h"
#include "services/dos/text_to_number.h"
#include "support/drop_files.h"
#include "support/report_tones.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

constexpr std::int64_t tick_periods = 65536;

// Each tone's divisor exactly, its length within 1/32 tick, one after another without a gap.
void expect_tones(const EmulatorRun& run, const ReportTones& expected) {
  const std::vector<Tone> tones = tones_of(run);
  ASSERT_EQ(tones.size(), expected.count());
  const std::vector<int> divisors = expected.timer_divisors();
  const std::int64_t length = expected.length_tick_32nds * tick_32nd_timer_periods;
  for (std::size_t index = 0; index < tones.size(); ++index) {
    EXPECT_EQ(tones[index].divisor, divisors[index]) << "tone " << index;
    EXPECT_NEAR(static_cast<double>(tones[index].end - tones[index].start),
                static_cast<double>(length), tick_32nd_timer_periods)
        << "tone " << index;
    if (index > 0) {
      EXPECT_EQ(tones[index].start, tones[index - 1].end) << "tone " << index;
    }
  }
}

TEST(Emulator, TheSirenThenTheThreeSecondWait) {
  TempDir drive;
  write_file(drive / "DORINFO1.DEF", eleven_line_dorinfo());
  const EmulatorRun run = run_in_emulator(drive.path(), {});
  EXPECT_EQ(run.status, 62);
  expect_tones(run, error_report_siren());
  expect_speaker_off_at_the_end(run);
  // The wait begins as the last tone starts (the call returns while it sounds): 55 ticks.
  const std::vector<Tone> tones = tones_of(run);
  ASSERT_FALSE(tones.empty());
  EXPECT_NEAR(static_cast<double>(run.exit_periods - tones.back().start), 55.0 * tick_periods,
              tick_periods);
  EXPECT_TRUE(run.vectors_restored);
}

TEST(Emulator, AKeyEndsTheWaitAndStaysQueued) {
  TempDir drive;
  write_file(drive / "DORINFO1.DEF", eleven_line_dorinfo());
  const EmulatorRun run = run_in_emulator(drive.path(), {"--key-at-ms", "2500"});
  EXPECT_EQ(run.status, 62);
  EXPECT_NEAR(static_cast<double>(run.exit_periods), 2.5 * timer_hz, tick_periods);
  EXPECT_EQ(run.keys_left, 1);
}

TEST(Emulator, AKeyQueuedBeforeTheWaitDoesNotEndIt) {
  TempDir drive;
  write_file(drive / "DORINFO1.DEF", eleven_line_dorinfo());
  const EmulatorRun run = run_in_emulator(drive.path(), {"--queued-key", "1E61"});
  EXPECT_EQ(run.status, 62);
  const std::vector<Tone> tones = tones_of(run);
  ASSERT_FALSE(tones.empty());
  EXPECT_NEAR(static_cast<double>(run.exit_periods - tones.back().start), 55.0 * tick_periods,
              tick_periods);
  EXPECT_EQ(run.keys_left, 1);
}

TEST(Emulator, ThePathErrorChirpThenTheFourSecondWait) {
  TempDir drive;
  ::mkdir((drive / "NODE1").c_str(), 0755);
  const EmulatorRun run = run_in_emulator(drive.path(), {"--", " NODE1 NODE1"});
  EXPECT_EQ(run.status, 1);
  expect_tones(run, path_error_chirp());
  expect_speaker_off_at_the_end(run);
  const std::vector<Tone> tones = tones_of(run);
  ASSERT_FALSE(tones.empty());
  EXPECT_NEAR(static_cast<double>(run.exit_periods - tones.back().start), 73.0 * tick_periods,
              tick_periods);
}

// A 386SX or 486SX without a coprocessor is told so at the start, and nothing is touched.
TEST(Emulator, AMachineWithoutAnX87IsToldSo) {
  TempDir drive;
  write_file(drive / "DORINFO1.DEF", published_dorinfo());
  const EmulatorRun run = run_in_emulator(drive.path(), {"--no-x87"});
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(run.standard_output,
            "quilmar needs a math coprocessor (x87): a 486DX or later, or a 386 with a 387.\r\n");
  EXPECT_EQ(directory_names(drive.path()), std::vector<std::string>{"DORINFO1.DEF"});
  EXPECT_EQ(run.dos_calls, 2);  // the message and the end
}

// A monochrome adapter (CRT controller at 3B4h): the screen at B000h, in monochrome attributes,
// and nothing written to B800h.
TEST(Emulator, AMonochromeAdapter) {
  TempDir drive;
  write_file(drive / "DORINFO1.DEF", published_dorinfo());
  const EmulatorRun run = run_in_emulator(drive.path(), {"--monochrome"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.other_screen_untouched);
  ASSERT_EQ(run.screen.size(), 4000u);
  int differences = 0;
  for (int row = 1; row <= 22; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const std::size_t at = static_cast<std::size_t>(((row - 1) * 80 + column - 1) * 2);
      const ExpectedCell expected = expected_cell(row, column, false, completion_message(false));
      if ((static_cast<unsigned char>(run.screen[at]) != expected.character ||
           static_cast<unsigned char>(run.screen[at + 1]) != expected.attribute) &&
          ++differences <= 5) {
        ADD_FAILURE() << "at " << row << "," << column;
      }
    }
  }
  EXPECT_EQ(differences, 0);
  EXPECT_EQ(run.cursor, std::make_pair(22, 0));
}

// The doubles text_to_number gives on DOS, as it gives them here: each value's bytes, or the
// code it raised.
std::string expected_number_records(const std::vector<std::string>& lines) {
  std::string records;
  for (const std::string& line : lines) {
    try {
      const double value = text_to_number(line);
      char bytes[8];
      std::memcpy(bytes, &value, sizeof bytes);
      records.push_back('=');
      records.append(bytes, sizeof bytes);
    } catch (const RunError& failure) {
      records.push_back('!');
      records.push_back(static_cast<char>(failure.code()));
    }
  }
  return records;
}

std::string number_records_on_dos(const std::vector<std::string>& lines) {
  TempDir drive;
  std::string input;
  for (const std::string& line : lines) input += line + "\r\n";
  write_file(drive / "NUMBERS.IN", input);
  const EmulatorRun run = run_in_emulator(drive.path(), {}, "NUMBERS.EXE");
  EXPECT_EQ(run.status, 0);
  return file_exists(drive / "NUMBERS.OUT") ? read_file(drive / "NUMBERS.OUT") : "";
}

TEST(Emulator, TheNumbersAsOnLinux) {
  const std::vector<std::string> lines = {
      "60",   "  60",        "6 0",   "60 MIN", "",      "1E2",      "&H10",        "&HFFFF",
      "&O17", "-5",          "1.5",   "59.5",   "60.5",  "0.6",      "1E400",       "1.5%",
      "60%",  "12+3",        "1,000", "45abc",  "3.25@", "1.23456@", "2147483648&", "1D3",
      "-0",   "123456789012"};
  EXPECT_EQ(number_records_on_dos(lines), expected_number_records(lines));
}

// The cases a conversion through the FPU gets wrong, where its width shows (the emulator keeps
// the x87's 80 bits, DOSBox 64): halfway cases, the largest double, the subnormals.
TEST(Emulator, TheHardNumbersAsOnLinux) {
  const std::vector<std::string> lines = {"1.7976931348623157E308",
                                          "4.9406564584124654E-324",
                                          "2.2250738585072011E-308",
                                          "9007199254740993",
                                          "0.1",
                                          "1E23",
                                          "8.98846567431158E307",
                                          "123456789012345678901234567890"};
  EXPECT_EQ(number_records_on_dos(lines), expected_number_records(lines));
}

// Ctrl-Break after each DOS call of a conversion in turn: DOOR.SYS is the old one or the new
// one, whole, never missing; no temporary is left; the vectors are back; the errorlevel is 130
// when the break ended the run (a break after the rename ends it with the new DOOR.SYS).
TEST(Emulator, CtrlBreakAtEveryStep) {
  const std::string old = "an old DOOR.SYS\r\n";
  int calls = 0;
  {
    TempDir drive;
    write_file(drive / "DORINFO1.DEF", published_dorinfo());
    calls = run_in_emulator(drive.path(), {}).dos_calls;
  }
  ASSERT_GT(calls, 10);
  int ended_by_break = 0;
  for (int call = 1; call <= calls; ++call) {
    TempDir drive;
    write_file(drive / "DORINFO1.DEF", published_dorinfo());
    write_file(drive / "DOOR.SYS", old);
    const EmulatorRun run =
        run_in_emulator(drive.path(), {"--break-at-call", std::to_string(call)});
    const std::string at = "break after DOS call " + std::to_string(call);
    ASSERT_TRUE(file_exists(drive / "DOOR.SYS")) << at;
    const std::string door_sys = read_file(drive / "DOOR.SYS");
    if (run.status == 130) {
      ++ended_by_break;
      EXPECT_TRUE(door_sys == old || door_sys == published_door_sys()) << at;
    } else {
      EXPECT_EQ(run.status, 0) << at;
      EXPECT_EQ(door_sys, published_door_sys()) << at;
    }
    EXPECT_EQ(directory_names(drive.path()), (std::vector<std::string>{"DOOR.SYS", "DORINFO1.DEF"}))
        << at;
    EXPECT_TRUE(run.vectors_restored) << at;
    expect_speaker_off_at_the_end(run);
  }
  EXPECT_GT(ended_by_break, calls / 2);
}

// The calls made after the rename of the temporary into DOOR.SYS.
std::vector<std::string> calls_after_the_rename(const EmulatorRun& run) {
  std::vector<std::string> after;
  bool renamed = false;
  for (const std::string& call : run.calls) {
    if (renamed) after.push_back(call);
    renamed = renamed || call.rfind("5600", 0) == 0;
  }
  return after;
}

// The old DOOR.SYS's attributes on the new one. DOS's delete does not find a hidden or system
// file (nor does the emulator's), so those are cleared before it; the new file has the archive
// bit already, and is given the old ones only when they hold more than that.
TEST(Emulator, TheAttributesOfDoorSys) {
  struct Case {
    const char* attribute;  // of the old DOOR.SYS; nullptr: there is none
    int status;
    bool replaced;
    const char* attribute_after;
    bool set_after_the_rename;
  };
  const Case cases[] = {{"21", 75, false, "21", false}, {"22", 0, true, "22", true},
                        {"24", 0, true, "24", true},    {"26", 0, true, "26", true},
                        {"2", 0, true, "2", true},      {"6", 0, true, "6", true},
                        {"27", 75, false, "27", false}, {"20", 0, true, "20", false},
                        {nullptr, 0, true, "20", false}};
  for (const Case& c : cases) {
    const std::string name = c.attribute != nullptr ? c.attribute : "none";
    TempDir drive;
    write_file(drive / "DORINFO1.DEF", published_dorinfo());
    std::vector<std::string> options;
    if (c.attribute != nullptr) {
      write_file(drive / "DOOR.SYS", "old\r\n");
      options = {"--attribute", std::string("DOOR.SYS=") + c.attribute};
    }
    const EmulatorRun run = run_in_emulator(drive.path(), options);
    EXPECT_EQ(run.status, c.status) << name;
    EXPECT_EQ(read_file(drive / "DOOR.SYS"), c.replaced ? published_door_sys() : "old\r\n") << name;
    ASSERT_EQ(run.attributes.count("DOOR.SYS"), 1u) << name;
    EXPECT_EQ(run.attributes.at("DOOR.SYS"), c.attribute_after) << name;
    const std::vector<std::string> after = calls_after_the_rename(run);
    EXPECT_EQ(std::count(after.begin(), after.end(), "4301 C:\\DOOR.SYS"),
              c.set_after_the_rename ? 1 : 0)
        << name;
    EXPECT_EQ(directory_names(drive.path()).size(), 2u) << name;
  }
}

TEST(Emulator, TheErrorLineGoesToHandleTwoOnlyWhenItIsNotTheConsole) {
  TempDir drive;
  write_file(drive / "DORINFO1.DEF", eleven_line_dorinfo());
  EXPECT_EQ(run_in_emulator(drive.path(), {"--key-at-ms", "2000"}).standard_error, "");
  const EmulatorRun redirected =
      run_in_emulator(drive.path(), {"--key-at-ms", "2000", "--stderr-to-file"});
  EXPECT_EQ(redirected.standard_error,
            "quilmar: error 62 (Input Past End of File): C:\\DORINFO1.DEF\r\n");
}

// Heap and stack as far as a conversion and a report reach them (docs/performance.md), well
// inside what the data segment gives them.
TEST(Emulator, PeaksOfHeapAndStack) {
  TempDir drive;
  write_file(drive / "DORINFO1.DEF", published_dorinfo());
  const EmulatorRun conversion = run_in_emulator(drive.path(), {});
  TempDir failing;
  write_file(failing / "DORINFO1.DEF", eleven_line_dorinfo());
  const EmulatorRun report = run_in_emulator(failing.path(), {"--key-at-ms", "2000"});
  std::cout << "peak heap " << conversion.peak_heap << " and stack " << conversion.peak_stack
            << " bytes (conversion), " << report.peak_heap << " and " << report.peak_stack
            << " (error report)\n";
  for (const EmulatorRun* run : {&conversion, &report}) {
    EXPECT_GT(run->peak_heap, 0);
    EXPECT_LT(run->peak_heap, 16 * 1024);
    EXPECT_GT(run->peak_stack, 0);
    EXPECT_LT(run->peak_stack, 6 * 1024);
  }
}

// The number of the temporary a run makes (its create-new call): "5b00 C:\QUIL0088.TMP".
int temporary_number(const EmulatorRun& run) {
  for (const std::string& call : run.calls) {
    if (const std::size_t at = call.find("QUIL"); call.rfind("5b00", 0) == 0 && at != call.npos) {
      return std::stoi(call.substr(at + 4, 4), nullptr, 16);
    }
  }
  return -1;
}

std::string temporary_name(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "QUIL%04X.TMP", number);
  return name;
}

// Leftovers of an earlier run (a power cut) under the very names this run would take first are
// passed over and kept: the run takes the next free number.
TEST(Emulator, TheTemporaryPassesOverTakenNames) {
  int first = -1;
  {
    TempDir drive;
    write_file(drive / "DORINFO1.DEF", published_dorinfo());
    first = temporary_number(run_in_emulator(drive.path(), {}));
  }
  ASSERT_GE(first, 0) << "no temporary made";
  TempDir drive;
  write_file(drive / "DORINFO1.DEF", published_dorinfo());
  const std::vector<std::string> leftovers = {temporary_name(first), temporary_name(first + 1)};
  for (const std::string& leftover : leftovers) write_file(drive / leftover, "leftover\r\n");
  const EmulatorRun run = run_in_emulator(drive.path(), {});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(read_file(drive / "DOOR.SYS"), published_door_sys());
  for (const std::string& leftover : leftovers) {
    EXPECT_EQ(read_file(drive / leftover), "leftover\r\n") << leftover;
  }
  EXPECT_TRUE(made_call(run, "5b00", "C:\\" + temporary_name(first + 2)));
  EXPECT_EQ(directory_names(drive.path()),
            (std::vector<std::string>{"DOOR.SYS", "DORINFO1.DEF", leftovers[0], leftovers[1]}));
}

// The command tail as DOS hands it over at PSP:81h: DOS's own shell starts it with a blank, a
// BBS's exec call may not, and a run without arguments has an empty one.
TEST(Emulator, TheCommandTailWithAndWithoutItsLeadingBlank) {
  struct Case {
    const char* tail;
    const char* door_sys;  // where DOOR.SYS is written
  };
  const Case cases[] = {{"C:\\BBS C:\\DOORS", "DOORS/DOOR.SYS"},
                        {" C:\\BBS C:\\DOORS", "DOORS/DOOR.SYS"},
                        {"BBS DOORS", "DOORS/DOOR.SYS"},
                        {"  BBS  DOORS ", "DOORS/DOOR.SYS"},
                        {"", "DOOR.SYS"}};
  for (const Case& c : cases) {
    TempDir drive;
    ::mkdir((drive / "BBS").c_str(), 0755);
    ::mkdir((drive / "DOORS").c_str(), 0755);
    write_file(drive / "BBS/DORINFO1.DEF", published_dorinfo());
    write_file(drive / "DORINFO1.DEF", published_dorinfo());
    const EmulatorRun run = run_in_emulator(drive.path(), {"--", c.tail});
    EXPECT_EQ(run.status, 0) << "tail \"" << c.tail << "\"";
    ASSERT_TRUE(file_exists(drive / c.door_sys)) << "tail \"" << c.tail << "\"";
    EXPECT_EQ(read_file(drive / c.door_sys), published_door_sys()) << "tail \"" << c.tail << "\"";
  }
}

// The characters of the screen's cells, without their colours.
std::string screen_characters(const EmulatorRun& run) {
  std::string characters;
  for (std::size_t at = 0; at < run.screen.size(); at += 2) characters.push_back(run.screen[at]);
  return characters;
}

std::string dorinfo_with_long_lines(const std::vector<std::pair<int, std::size_t>>& lengths) {
  std::vector<std::pair<int, std::string>> changes;
  for (const auto& [number, length] : lengths)
    changes.push_back({number, std::string(length, 't')});
  return dorinfo_with(changes);
}

// The heap holds about 38,000 bytes of drop-file lines (packaging/dos/README.TXT): past that a
// conversion ends with 14, Out of String Space, reported on the screen as any failure is.
TEST(Emulator, AFullHeapIsOutOfStringSpace) {
  struct Case {
    std::vector<std::pair<int, std::size_t>> lengths;
    int status;
  };
  const Case cases[] = {{{{9, 32767}, {11, 5000}}, 0},
                        {{{9, 9200}, {11, 9200}, {1, 9200}, {2, 9200}}, 0},
                        {{{9, 32767}, {11, 5800}}, 14},
                        {{{9, 32767}, {11, 32767}}, 14},
                        {{{9, 12000}, {11, 12000}, {1, 12000}, {2, 12000}}, 14}};
  for (const Case& c : cases) {
    std::string name;
    for (const auto& [number, length] : c.lengths) {
      name += "line " + std::to_string(number) + " of " + std::to_string(length) + " ";
    }
    TempDir drive;
    write_file(drive / "DORINFO1.DEF", dorinfo_with_long_lines(c.lengths));
    write_file(drive / "DOOR.SYS", "old\r\n");
    const EmulatorRun run = run_in_emulator(drive.path(), {"--key-at-ms", "2000"});
    EXPECT_EQ(run.status, c.status) << name;
    if (c.status == 0) continue;
    EXPECT_EQ(read_file(drive / "DOOR.SYS"), "old\r\n") << name;
    EXPECT_EQ(directory_names(drive.path()).size(), 2u) << name;
    EXPECT_NE(screen_characters(run).find("Out of String Space"), std::string::npos) << name;
  }
}

// Lines 7 and 8 are DOOR.SYS's name, one text: lines too long to join are 5 on DOS too (the
// heap could not hold both), and only once the whole record is read, so the failures come in the
// Linux build's order (62 for a file that ends before line 12). Status and error line as there.
TEST(Emulator, LinesTooLongToJoinAsOnLinux) {
  struct Case {
    std::vector<std::pair<int, std::size_t>> lengths;
    bool eleven_lines;
    int status;
    const char* line_12 = "60";
  };
  const Case cases[] = {{{{7, 20000}, {8, 20000}}, false, 5},
                        {{{7, 32767}, {8, 32767}}, false, 5},
                        {{{7, 32767}, {8, 0}}, false, 5},
                        {{{7, 16383}, {8, 16383}}, false, 0},
                        {{{7, 16383}, {8, 16384}}, false, 5},
                        {{{7, 20000}, {8, 20000}}, true, 62},
                        {{{7, 32767}, {8, 32767}}, false, 5, "1.5%"}};
  for (const Case& c : cases) {
    std::string name =
        c.eleven_lines ? "eleven lines, " : "line 12 " + std::string(c.line_12) + ", ";
    for (const auto& [number, length] : c.lengths) {
      name += "line " + std::to_string(number) + " of " + std::to_string(length) + " ";
    }
    std::string dorinfo = dorinfo_with_long_lines(c.lengths);
    dorinfo.replace(dorinfo.rfind("60\r\n"), 2, c.line_12);
    if (c.eleven_lines) dorinfo.erase(dorinfo.rfind(std::string(c.line_12) + "\r\n"));
    TempDir linux_directory;
    write_file(linux_directory / "DORINFO1.DEF", dorinfo);
    const RedirectedRun on_linux =
        run_redirected("2>&1 >/dev/null", linux_directory.path(), "QUILMAR_SOUND=off");
    TempDir drive;
    write_file(drive / "DORINFO1.DEF", dorinfo);
    const EmulatorRun on_dos =
        run_in_emulator(drive.path(), {"--key-at-ms", "2000", "--stderr-to-file"});
    EXPECT_EQ(on_linux.status, c.status) << name;
    EXPECT_EQ(on_dos.status, on_linux.status) << name;
    std::string linux_line = on_linux.output;
    if (const std::size_t at = linux_line.find(linux_directory.path() + "/");
        at != linux_line.npos) {
      linux_line.replace(at, linux_directory.path().size() + 1, "C:\\");
    }
    std::string dos_line = on_dos.standard_error;
    if (dos_line.size() >= 2 && dos_line.substr(dos_line.size() - 2) == "\r\n") {
      dos_line.replace(dos_line.size() - 2, 2, "\n");
    }
    EXPECT_EQ(dos_line, linux_line) << name;
  }
}

// Free neighbours merge: the room the environment's copies take at the start, freed in small
// pieces, holds a drop-file line later, so a longer line does not raise the peak. A heap that
// never merged would put the line past it (a few thousand bytes higher).
TEST(Emulator, TheHeapMergesFreeNeighbours) {
  std::vector<std::string> options;
  for (int index = 0; index < 7; ++index) {
    options.push_back("--env");
    options.push_back("SETTING" + std::to_string(index) + "=" + std::string(480, 'v'));
  }
  TempDir drive;
  write_file(drive / "DORINFO1.DEF", published_dorinfo());
  const EmulatorRun short_line = run_in_emulator(drive.path(), options);
  write_file(drive / "DORINFO1.DEF", dorinfo_with_long_lines({{9, 3000}}));
  const EmulatorRun long_line = run_in_emulator(drive.path(), options);
  EXPECT_EQ(short_line.status, 0);
  EXPECT_EQ(long_line.status, 0);
  EXPECT_GT(short_line.peak_heap, 3000 + 1000) << "the environment's copies take less room";
  EXPECT_LE(long_line.peak_heap, short_line.peak_heap + 256);
}

// Before DOS 3.0 (function 59h, 5Bh and the Fail answer are DOS 3.0's) the start is refused,
// as on a machine without a 386 or an x87: nothing else is called and nothing touched.
TEST(Emulator, DosBeforeThreeIsToldSo) {
  for (const char* version : {"2.11", "1.25"}) {
    TempDir drive;
    write_file(drive / "DORINFO1.DEF", published_dorinfo());
    const EmulatorRun run = run_in_emulator(drive.path(), {"--dos-version", version});
    EXPECT_EQ(run.status, 255) << version;
    EXPECT_EQ(run.standard_output, "quilmar needs DOS 3.0 or later.\r\n") << version;
    std::vector<std::string> functions;  // AH of each call
    for (const std::string& call : run.calls) functions.push_back(call.substr(0, 2));
    EXPECT_EQ(functions, (std::vector<std::string>{"30", "09", "4c"})) << version;
    EXPECT_EQ(directory_names(drive.path()), std::vector<std::string>{"DORINFO1.DEF"});
  }
  TempDir drive;
  write_file(drive / "DORINFO1.DEF", published_dorinfo());
  EXPECT_EQ(run_in_emulator(drive.path(), {"--dos-version", "3.0"}).status, 0);
}

// A critical error (an empty floppy drive, a write-protected disk) is failed by the int 24h
// handler, and the call that met it fails with the device's error (the handler's DI), whatever
// DOS answers after it: 3 (FreeDOS), 83 with function 59h's code, or even success. A drive that
// function 29h takes for one though it is not there (some FreeDOS kernels) is 68 all the same,
// whether the calls on it then fail with 15 (invalid drive) or meet a critical error for an
// unknown unit.
TEST(Emulator, ACriticalErrorFailsTheCallWithTheDevicesError) {
  struct Case {
    std::vector<std::string> options;
    int status;
  };
  const std::vector<std::string> empty_drive = {"--drives-valid", "--other-drive-error"};
  const auto critical = [&](const char* code, const char* answer = "3") {
    std::vector<std::string> options = empty_drive;
    options.push_back(code);
    options.push_back("--after-critical-error");
    options.push_back(answer);
    return options;
  };
  const Case cases[] = {{critical("0"), 70},
                        {critical("1"), 68},
                        {critical("2"), 71},
                        {critical("A"), 25},
                        {critical("4"), 72},
                        {critical("6"), 72},
                        {critical("7"), 72},
                        {critical("8"), 72},
                        {critical("B"), 72},
                        {critical("C"), 57},
                        {critical("3"), 57},
                        {critical("2", "83:31"), 71},
                        {critical("C", "83:21"), 57},
                        {critical("2", "ok"), 71},
                        {{}, 68},
                        {{"--drives-valid", "--other-drive-code", "15"}, 68},
                        {critical("1", "ok"), 68}};
  for (const Case& c : cases) {
    std::string name;
    for (const std::string& option : c.options) name += option + " ";
    TempDir drive;
    write_file(drive / "DORINFO1.DEF", published_dorinfo());
    std::vector<std::string> options = c.options;
    for (const char* option : {"--key-at-ms", "2000", "--stderr-to-file", "--", ". A:\\X"}) {
      options.push_back(option);
    }
    const EmulatorRun run = run_in_emulator(drive.path(), options);
    EXPECT_EQ(run.status, c.status) << name;
    EXPECT_EQ(run.standard_error.rfind("quilmar: error " + std::to_string(c.status) + " (", 0), 0u)
        << name << run.standard_error;
    for (const int answer : run.critical_error_answers) EXPECT_EQ(answer, 3) << name;
    const bool critical_error =
        std::find(c.options.begin(), c.options.end(), "--other-drive-error") != c.options.end();
    EXPECT_EQ(run.critical_error_answers.empty(), !critical_error) << name;
    EXPECT_EQ(directory_names(drive.path()), std::vector<std::string>{"DORINFO1.DEF"}) << name;
    EXPECT_TRUE(run.vectors_restored) << name;
  }
  // The note is cleared before each call: the calls after the failed one answer as they are, so
  // handle 2 is still the console, and the error line stays off the screen.
  TempDir drive;
  write_file(drive / "DORINFO1.DEF", published_dorinfo());
  std::vector<std::string> options = critical("2");
  for (const char* option : {"--key-at-ms", "2000", "--", ". A:\\X"}) options.push_back(option);
  const EmulatorRun run = run_in_emulator(drive.path(), options);
  EXPECT_EQ(run.status, 71);
  EXPECT_EQ(run.standard_error, "");
}

}  // namespace
}  // namespace quilmar::testing

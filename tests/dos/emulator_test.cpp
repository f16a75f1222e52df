// QUILMAR.EXE on a CPU emulator (tests/dos/emulator/dos_machine.py, on unicorn) for what DOSBox
// cannot show: the tones and the waits on a virtual clock, a key ending a wait, a monochrome
// adapter, the numbers, Ctrl-Break at every step, the file attributes, the error line's
// handle, and the peaks of heap and stack.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <map>
#include <sstream>

#include "dos/emulator_run.h"
#include "e2e/screen_expectations.h"
#include "e2e/tmux_session.h"
#include "services/dos/dos_error.h"
#include "services/dos/pc_timer.h"
#include "services/dos/text_to_number.h"
#include "services/dos/tone_schedule.h"
#include "support/drop_files.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

constexpr std::int64_t tick_periods = 65536;

struct ExpectedTone {
  int frequency_hz;
  double duration_ticks;
};

// Each tone's divisor exactly, its length within 1/32 tick, one after another without a gap.
void expect_tones(const EmulatorRun& run, const std::vector<ExpectedTone>& expected) {
  const std::vector<Tone> tones = tones_of(run);
  ASSERT_EQ(tones.size(), expected.size());
  for (std::size_t index = 0; index < tones.size(); ++index) {
    const std::int64_t length = tone_length_tick_32nds(expected[index].duration_ticks) * 2048;
    EXPECT_EQ(tones[index].divisor, 1193180 / expected[index].frequency_hz) << "tone " << index;
    EXPECT_NEAR(static_cast<double>(tones[index].end - tones[index].start),
                static_cast<double>(length), 2048)
        << "tone " << index;
    if (index > 0) {
      EXPECT_EQ(tones[index].start, tones[index - 1].end) << "tone " << index;
    }
  }
}

std::vector<ExpectedTone> siren() {
  std::vector<ExpectedTone> tones;
  for (int counter = 10; counter <= 40; ++counter) {
    tones.push_back({counter * 100, 0.5});
    tones.push_back({(50 - counter) * 100, 0.5});
  }
  return tones;
}

std::vector<ExpectedTone> chirp() {
  std::vector<ExpectedTone> tones;
  for (int e = 10; e <= 40; ++e) tones.push_back({e * 100, 0.6});
  return tones;
}

TEST(Emulator, TheSirenThenTheThreeSecondWait) {
  TempDir drive;
  write_file(drive / "DORINFO1.DEF", eleven_line_dorinfo());
  const EmulatorRun run = run_in_emulator(drive.path(), {});
  EXPECT_EQ(run.status, 62);
  expect_tones(run, siren());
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
  expect_tones(run, chirp());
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

TEST(Emulator, TheAttributesOfDoorSys) {
  struct Case {
    const char* attribute;
    int status;
    bool replaced;
  };
  const Case cases[] = {{"21", 75, false}, {"22", 0, true}, {"24", 0, true}, {"26", 0, true}};
  for (const Case& c : cases) {
    TempDir drive;
    write_file(drive / "DORINFO1.DEF", published_dorinfo());
    write_file(drive / "DOOR.SYS", "old\r\n");
    const EmulatorRun run =
        run_in_emulator(drive.path(), {"--attribute", std::string("DOOR.SYS=") + c.attribute});
    EXPECT_EQ(run.status, c.status) << c.attribute;
    EXPECT_EQ(read_file(drive / "DOOR.SYS"), c.replaced ? published_door_sys() : "old\r\n")
        << c.attribute;
    EXPECT_EQ(run.attributes.at("DOOR.SYS"), c.attribute) << c.attribute;
    EXPECT_EQ(directory_names(drive.path()).size(), 2u) << c.attribute;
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

}  // namespace
}  // namespace quilmar::testing

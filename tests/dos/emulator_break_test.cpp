// QUILMAR.EXE on the CPU emulator with the keyboard at set times: a Ctrl-C key (2E03h put in
// the BIOS's buffer) and the BIOS's own Ctrl-Break (the buffer emptied, 0040:0071 bit 7 set,
// int 1Bh called) at every stage of the reports and of a conversion, a Ctrl-C already queued,
// and the Shift, Ctrl and Alt keys held and let go during a wait.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "dos/emulator_run.h"
#include "e2e/screen_expectations.h"
#include "services/dos/pc_timer.h"
#include "support/drop_files.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

constexpr long long tick_periods = 65536;
constexpr std::uint16_t dos_blank = 0x0720;
constexpr std::uint16_t screen_found = 0x072E;  // what the emulator's screen holds at the start

enum class Break { ctrl_c_key, ctrl_break };

const char* name_of(Break kind) {
  return kind == Break::ctrl_c_key ? "Ctrl-C" : "Ctrl-Break";
}

std::vector<std::string> break_at(Break kind, long long ms) {
  return {kind == Break::ctrl_c_key ? "--ctrl-c-at-ms" : "--ctrl-break-at-ms", std::to_string(ms)};
}

long long periods_to_ms(long long periods) {
  return periods * 1000 / timer_hz;
}

std::uint16_t cell_at(const EmulatorRun& run, int row, int column) {
  const std::size_t at = static_cast<std::size_t>(((row - 1) * 80 + column - 1) * 2);
  return static_cast<std::uint16_t>(static_cast<unsigned char>(run.screen[at]) |
                                    (static_cast<unsigned char>(run.screen[at + 1]) << 8));
}

// The screen as the program leaves it at its end: `overlay` over the title screen in rows 1 to
// 22, and the rest blank in DOS's colours with the cursor at its start, for the prompt.
void expect_finished_screen(const EmulatorRun& run, const Overlay& overlay, const std::string& at) {
  ASSERT_EQ(run.screen.size(), 4000u) << at;
  int differences = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const ExpectedCell cell = expected_cell(row, column, true, overlay);
      const std::uint16_t expected =
          row > 22 ? dos_blank : static_cast<std::uint16_t>(cell.character | cell.attribute << 8);
      if (cell_at(run, row, column) != expected && ++differences <= 3) {
        ADD_FAILURE() << at << ": the screen differs at " << row << "," << column;
      }
    }
  }
  EXPECT_EQ(run.cursor, std::make_pair(22, 0)) << at;
}

// Whether the program never drew: the screen is as DOS had it.
bool screen_as_found(const EmulatorRun& run) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (cell_at(run, row, column) != screen_found) return false;
    }
  }
  return run.cursor == std::make_pair(0, 0);
}

// What every way out gives back: the vectors, the timer's channel 0 in the BIOS's mode 3, the
// speaker off.
void expect_machine_given_back(const EmulatorRun& run, const std::string& at) {
  EXPECT_TRUE(run.vectors_restored) << at;
  ASSERT_FALSE(run.timer_modes.empty()) << at;
  EXPECT_EQ(run.timer_modes.back(), 0x36) << at;
  expect_speaker_off_at_the_end(run);
}

struct Report {
  const char* name;
  std::function<void(const TempDir&)> make_drive;
  std::vector<std::string> options;  // the emulator's, the command tail last
  Overlay overlay;
  std::vector<std::string> names_left;
};

// The siren or the chirp, then the wait: a Ctrl-C key or a Ctrl-Break at two, five and nine
// tenths of each ends the run there with 130, the report still on the screen, the prompt
// below the frame, the machine given back and nothing left on the drive.
TEST(EmulatorBreak, CtrlCAndCtrlBreakAtEveryStageOfTheReports) {
  const Report reports[] = {
      {"the error report",
       [](const TempDir& drive) { write_file(drive / "DORINFO1.DEF", eleven_line_dorinfo()); },
       {},
       trap_report(62, "Error 62: Input Past End of File"),
       {"DORINFO1.DEF"}},
      // The temporary was made before the write failed, and is gone before the report.
      {"the disk-full report",
       [](const TempDir& drive) {
         write_file(drive / "DORINFO1.DEF", published_dorinfo());
         write_file(drive / "DOOR.SYS", "old\r\n");
       },
       {"--disk-bytes-left", "10"},
       trap_report(61, "Error 61: Disk Full"),
       {"DOOR.SYS", "DORINFO1.DEF"}},
      {"the path-error report",
       [](const TempDir& drive) { ::mkdir((drive / "NODE1").c_str(), 0755); },
       {"--", " NODE1 NODE1"},
       path_error_report(),
       {"NODE1"}},
  };
  for (const Report& report : reports) {
    long long sound_start = 0;
    long long sound_end = 0;
    long long wait_end = 0;
    {
      TempDir drive;
      report.make_drive(drive);
      const EmulatorRun whole = run_in_emulator(drive.path(), report.options);
      const std::vector<Tone> tones = tones_of(whole);
      ASSERT_FALSE(tones.empty()) << report.name;
      sound_start = tones.front().start;
      sound_end = tones.back().end;
      wait_end = whole.exit_periods;
    }
    struct Stage {
      const char* name;
      long long start;
      long long end;
    };
    const Stage stages[] = {{"sound", sound_start, sound_end}, {"wait", sound_end, wait_end}};
    for (const Stage& stage : stages) {
      for (const int tenths : {2, 5, 9}) {
        const long long ms = periods_to_ms(stage.start + (stage.end - stage.start) * tenths / 10);
        for (const Break kind : {Break::ctrl_c_key, Break::ctrl_break}) {
          const std::string at = std::string(report.name) + ", " + name_of(kind) + " in the " +
                                 stage.name + " at " + std::to_string(ms) + " ms";
          TempDir drive;
          report.make_drive(drive);
          std::vector<std::string> options = break_at(kind, ms);
          options.insert(options.end(), report.options.begin(), report.options.end());
          const EmulatorRun run = run_in_emulator(drive.path(), options);
          EXPECT_EQ(run.status, 130) << at;
          EXPECT_EQ(run.events_left, 0) << at;
          // At once: the wait's loop and the tones look for a break each time round.
          EXPECT_LT(run.exit_periods, ms * timer_hz / 1000 + tick_periods) << at;
          expect_finished_screen(run, report.overlay, at);
          expect_machine_given_back(run, at);
          EXPECT_EQ(run.keys_left, 0) << at;
          EXPECT_EQ(directory_names(drive.path()), report.names_left) << at;
          if (file_exists(drive / "DOOR.SYS")) {
            EXPECT_EQ(read_file(drive / "DOOR.SYS"), "old\r\n") << at;
          }
        }
      }
    }
  }
}

// Each millisecond of a conversion (the title screen drawn, not yet shown, the files being
// read and written): DOOR.SYS is the old one or the new one, whole; no temporary is left; the
// screen is DOS's as found or the finished one. 130 unless the break came after the last
// look for one.
TEST(EmulatorBreak, CtrlCAndCtrlBreakAtEveryMomentOfAConversion) {
  const std::string old = "an old DOOR.SYS\r\n";
  long long run_ms = 0;
  {
    TempDir drive;
    write_file(drive / "DORINFO1.DEF", published_dorinfo());
    run_ms = periods_to_ms(run_in_emulator(drive.path(), {}).exit_periods);
  }
  ASSERT_GT(run_ms, 4);
  for (const Break kind : {Break::ctrl_c_key, Break::ctrl_break}) {
    int ended_by_break = 0;
    int runs = 0;
    // A Ctrl-Break before the program's handler is in place is the BIOS's and DOS's.
    for (long long ms = kind == Break::ctrl_c_key ? 0 : 2; ms < run_ms; ++ms, ++runs) {
      const std::string at = std::string(name_of(kind)) + " at " + std::to_string(ms) + " ms";
      TempDir drive;
      write_file(drive / "DORINFO1.DEF", published_dorinfo());
      write_file(drive / "DOOR.SYS", old);
      const EmulatorRun run = run_in_emulator(drive.path(), break_at(kind, ms));
      EXPECT_EQ(run.events_left, 0) << at;
      ASSERT_TRUE(file_exists(drive / "DOOR.SYS")) << at;
      const std::string door_sys = read_file(drive / "DOOR.SYS");
      if (run.status == 130) {
        ++ended_by_break;
        EXPECT_TRUE(door_sys == old || door_sys == published_door_sys()) << at;
      } else {
        EXPECT_EQ(run.status, 0) << at;
        EXPECT_EQ(door_sys, published_door_sys()) << at;
      }
      if (!screen_as_found(run)) expect_finished_screen(run, completion_message(), at);
      expect_machine_given_back(run, at);
      EXPECT_EQ(directory_names(drive.path()),
                (std::vector<std::string>{"DOOR.SYS", "DORINFO1.DEF"}))
          << at;
    }
    EXPECT_GT(ended_by_break, runs / 2) << name_of(kind);
  }
}

// A Ctrl-C typed before the program looks (its key word in the buffer, as DOS leaves it while
// BREAK is off) is a break: 130, the old DOOR.SYS, no temporary; the other keys stay queued.
TEST(EmulatorBreak, ACtrlCKeyInTheBufferIsABreak) {
  struct Case {
    std::vector<std::string> queued;
    int keys_left;
  };
  const Case cases[] = {{{"2E03"}, 0}, {{"1E61", "2E03", "3062"}, 2}};
  for (const Case& c : cases) {
    const std::string at = std::to_string(c.queued.size()) + " keys queued";
    TempDir drive;
    write_file(drive / "DORINFO1.DEF", published_dorinfo());
    write_file(drive / "DOOR.SYS", "old\r\n");
    std::vector<std::string> options;
    for (const std::string& key : c.queued) options.insert(options.end(), {"--queued-key", key});
    const EmulatorRun run = run_in_emulator(drive.path(), options);
    EXPECT_EQ(run.status, 130) << at;
    EXPECT_EQ(read_file(drive / "DOOR.SYS"), "old\r\n") << at;
    EXPECT_EQ(directory_names(drive.path()), (std::vector<std::string>{"DOOR.SYS", "DORINFO1.DEF"}))
        << at;
    EXPECT_EQ(run.keys_left, c.keys_left) << at;
    EXPECT_TRUE(screen_as_found(run)) << at;
    expect_machine_given_back(run, at);
  }
}

// The error report's wait (from the last tone's start, 55 ticks) with the shift flags changing:
// a Shift, Ctrl or Alt key going down ends it, one let go does not, whenever it went down; none
// of them is a key in the buffer.
TEST(EmulatorBreak, TheShiftKeysInTheWait) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    long long ends_at_ms;  // 0: at the wait's end
  };
  const Case cases[] = {
      {"Ctrl held since the siren, let go",
       {"--shift-flags-at-ms", "500=04", "--shift-flags-at-ms", "2500=00"},
       0},
      {"left Shift held since the start, let go",
       {"--shift-flags-at-ms", "0=02", "--shift-flags-at-ms", "3000=00"},
       0},
      {"Alt pressed in the wait", {"--shift-flags-at-ms", "2500=08"}, 2500},
      {"right Shift held, Ctrl pressed",
       {"--shift-flags-at-ms", "500=01", "--shift-flags-at-ms", "2500=05"},
       2500},
      {"Ctrl let go, then pressed again",
       {"--shift-flags-at-ms", "500=04", "--shift-flags-at-ms", "2000=00", "--shift-flags-at-ms",
        "2500=04"},
       2500},
  };
  for (const Case& c : cases) {
    TempDir drive;
    write_file(drive / "DORINFO1.DEF", eleven_line_dorinfo());
    const EmulatorRun run = run_in_emulator(drive.path(), c.options);
    EXPECT_EQ(run.status, 62) << c.name;
    if (c.ends_at_ms == 0) {
      const std::vector<Tone> tones = tones_of(run);
      ASSERT_FALSE(tones.empty()) << c.name;
      EXPECT_NEAR(static_cast<double>(run.exit_periods - tones.back().start), 55.0 * tick_periods,
                  tick_periods)
          << c.name;
    } else {
      EXPECT_NEAR(static_cast<double>(run.exit_periods), c.ends_at_ms * timer_hz / 1000.0,
                  tick_periods)
          << c.name;
    }
    EXPECT_EQ(run.keys_left, 0) << c.name;
  }
}

}  // namespace
}  // namespace quilmar::testing

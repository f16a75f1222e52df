// QUILMAR.EXE under headless DOSBox with a Ctrl-C key or a Ctrl-Break put in by a resident
// program (KEYAT.COM, from the timer's tick) while a report sounds its alarm or waits: every
// run ends with 130, leaves nothing behind, and the session goes on to its end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "dos/dosbox_session.h"
#include "dos/emulator_run.h"
#include "support/drop_files.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

TEST(DosBox, ACtrlCOrCtrlBreakDuringAReportEndsTheRun) {
  struct Case {
    const char* name;
    const char* injection;  // KEYAT.COM's mode and ticks
    bool path_error;
  };
  // The error report's siren lasts 31 ticks and its wait 55; the path-error report's chirp 19
  // and its wait 73.
  const Case cases[] = {
      {"ESIRENC", "C 10", false}, {"ESIRENB", "B 10", false}, {"EWAITC", "C 50", false},
      {"EWAITB", "B 50", false},  {"PCHIRPC", "C 8", true},   {"PCHIRPB", "B 8", true},
      {"PWAITC", "C 50", true},   {"PWAITB", "B 50", true},
  };
  TempDir drive;
  for (const char* program : {"QUILMAR.EXE", "KEYAT.COM"}) {
    write_file(drive / program, read_file(dos_build_directory() + "/" + program));
  }
  ::mkdir((drive / "R").c_str(), 0755);
  write_file(drive / "RC.BAT", errorlevel_recorder());
  std::string batch = "@echo off\n";
  for (const Case& c : cases) {
    const std::string directory = drive / c.name;
    ::mkdir(directory.c_str(), 0755);
    if (c.path_error) {
      ::mkdir((directory + "/NODE1").c_str(), 0755);
    } else {
      write_file(directory + "/DORINFO1.DEF", eleven_line_dorinfo());
    }
    batch += std::string("cd \\") + c.name + "\n\\KEYAT.COM " + c.injection + "\n\\QUILMAR.EXE" +
             (c.path_error ? " NODE1 NODE1" : "") + "\ncall \\RC.BAT " + c.name + "\ncd \\\n";
  }
  write_file(drive / "RUN.BAT", dos_lines(batch + "exit\n"));
  // A run that hangs keeps the session from its end.
  ASSERT_TRUE(run_dosbox_batch(drive.path(), 180));
  for (const Case& c : cases) {
    const std::string recorded = drive / ("R/" + std::string(c.name) + ".RC");
    ASSERT_TRUE(file_exists(recorded)) << c.name;
    EXPECT_EQ(std::atoi(read_file(recorded).c_str()), 130) << c.name;
    EXPECT_EQ(directory_names(drive / c.name),
              std::vector<std::string>{c.path_error ? "NODE1" : "DORINFO1.DEF"})
        << c.name;
  }
}

}  // namespace
}  // namespace quilmar::testing

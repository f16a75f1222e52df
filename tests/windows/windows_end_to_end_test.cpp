// quilmar.exe under wine: conversions, drive letters, codes, statuses, the log, the error
// stream, a file held open by another program, the console on a terminal, a Ctrl+C at each
// point of the replacement of DOOR.SYS, ReplaceFile's partial failures, and the sound.
// make test-windows runs it once for each width, with QUILMAR_WINDOWS_BUILD naming the Windows
// build, QUILMAR_WINE wine's loader of that width and QUILMAR_WINDOWS_WIDTH the width, in a
// private WINEPREFIX.
#include <gtest/gtest.h>
#include <strings.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <iostream>
#include <map>
#include <thread>

#include "e2e/end_to_end.h"
#include "e2e/name_cases.h"
#include "e2e/screen_expectations.h"
#include "e2e/sound_capture.h"
#include "e2e/tmux_session.h"
#include "support/drop_files.h"
#include "support/golden_layouts.h"
#include "support/report_tones.h"
#include "support/strict_reader.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

std::string windows_build() {
  const char* build = std::getenv("QUILMAR_WINDOWS_BUILD");
  return build != nullptr ? build : "";
}

// wine's loader for the build's width: wine64, or wine for 32-bit programs.
std::string wine() {
  const char* loader = std::getenv("QUILMAR_WINE");
  return loader != nullptr ? loader : "/usr/lib/wine/wine64";
}

bool thirty_two_bits() {
  const char* width = std::getenv("QUILMAR_WINDOWS_WIDTH");
  return width != nullptr && std::string(width) == "32";
}

// The shell words that run a Windows program of the build under wine.
std::string under_wine(const std::string& program) {
  return "WINEDEBUG=-all " + wine() + " " + shell_quote(windows_build() + "/" + program);
}

std::string quilmar_exe() {
  return under_wine("quilmar.exe");
}

struct WineRun {
  int status;
  std::string output;
  std::string errors;
};

WineRun run_once(const std::string& arguments, const std::string& directory,
                 const std::string& settings, const std::string& program) {
  TempDir streams;
  int status = -1;
  shell_output("cd " + shell_quote(directory) + " && " + settings + " QUILMAR_SOUND=off " +
                   under_wine(program) + " " + arguments + " </dev/null >" +
                   shell_quote(streams / "out") + " 2>" + shell_quote(streams / "err"),
               &status);
  return {status, read_file(streams / "out"), read_file(streams / "err")};
}

// wine's loader now and then loses its server at a program's start ("wine client error:0:
// recvmsg: Connection reset by peer", status 1 within milliseconds), before the program has run
// at all: that says nothing of the program, so it runs again.
bool wine_did_not_start_it(const WineRun& result) {
  return result.status == 1 && result.output.empty() &&
         (result.errors.rfind("wine client error", 0) == 0 ||
          result.errors.rfind("wine: ", 0) == 0);
}

WineRun run(const std::string& arguments, const std::string& directory,
            const std::string& settings = "", const std::string& program = "quilmar.exe") {
  WineRun result = run_once(arguments, directory, settings, program);
  for (int again = 1; again <= 2 && wine_did_not_start_it(result); ++again) {
    std::cerr << "wine did not start " << program << " " << arguments << " ("
              << result.errors.substr(0, result.errors.find('\n')) << "): again\n";
    result = run_once(arguments, directory, settings, program);
  }
  return result;
}

// wine's waveOut stops its stream as soon as it counts the last buffer as played, and takes
// back what the sound card still holds: up to a mixer period (10 ms) at the end of the last tone,
// and its timer fires a little late (up to 10.4 ms in all, measured with wine 8.0). Real Windows
// completes a buffer once it has played. Every other sample is checked.
constexpr std::int64_t wine_end_cut_samples = 576;  // 12 ms

class UnderWine : public ::testing::Test {
 protected:
  void SetUp() override {
    if (windows_build().empty()) GTEST_SKIP() << "no Windows build named (make test-windows)";
    for (const char* directory : {"node1", "doors"}) make_directory(work / directory);
  }
  TempDir work;
};

TEST_F(UnderWine, Conversions) {
  struct Case {
    const char* what;
    std::string dorinfo;
    std::vector<std::pair<int, std::string>> door_sys;  // lines that differ
  };
  const Case cases[] = {
      {"CR LF lines", published_dorinfo(), {}},
      {"LF lines", dorinfo_with({}, "\n"), {}},
      {"a port with its colon already", dorinfo_with({{4, "COM1:"}}), {}},
      {"a bare rate", dorinfo_with({{5, "57600"}}), {{2, "57600"}}},
      {"7 bits, no graphics",
       dorinfo_with({{5, "2400 BAUD,E,7,1"}, {10, "N"}}),
       {{3, "7"}, {20, "NG"}}},
  };
  for (const Case& c : cases) {
    write_file(work / "node1/DORINFO1.DEF", c.dorinfo);
    EXPECT_EQ(run("node1 doors", work.path()).status, 0) << c.what;
    std::vector<std::string> expected = published_door_sys_lines();
    for (const auto& [number, text] : c.door_sys)
      expected[static_cast<std::size_t>(number - 1)] = text;
    EXPECT_EQ(read_file(work / "doors/DOOR.SYS"), joined_lines(expected)) << c.what;
  }
}

TEST_F(UnderWine, RealDriveLetters) {
  write_file(work / "node1/DORINFO1.DEF", published_dorinfo());
  // A drive of wine's own: Q: is the work directory.
  const std::string drive = std::string(std::getenv("WINEPREFIX")) + "/dosdevices/q:";
  ::unlink(drive.c_str());
  ASSERT_EQ(::symlink(work.path().c_str(), drive.c_str()), 0);
  EXPECT_EQ(run("'Q:\\NODE1' 'q:\\doors'", "/").status, 0);
  EXPECT_EQ(read_file(work / "doors/DOOR.SYS"), published_door_sys());
  remove_file(work / "doors/DOOR.SYS");
  // QUILMAR_DRIVE_x still maps a letter.
  EXPECT_EQ(run("'D:\\node1' 'D:\\DOORS'", "/", "QUILMAR_DRIVE_D='Q:\\'").status, 0);
  EXPECT_EQ(read_file(work / "doors/DOOR.SYS"), published_door_sys());
  ::unlink(drive.c_str());
}

// The names a sysop's trial mixed up, as on Linux: wine lists names that differ only in case
// when the Linux side made them so. A path typed as Linux spells it is Windows's to resolve.
class NamesUnderWine : public ::testing::TestWithParam<NameCase> {
 protected:
  void SetUp() override {
    if (windows_build().empty()) GTEST_SKIP() << "no Windows build named (make test-windows)";
    if (GetParam().typed_as_linux_spells_it) GTEST_SKIP() << "Windows resolves such a path";
  }
};

TEST_P(NamesUnderWine, FindTheDirectoryTypedOrNone) {
  const NameCase& c = GetParam();
  TempDir work;
  lay_out_name_tree(work.path());
  const std::map<std::string, std::string> before = tree_contents(work.path());
  const WineRun result =
      run(c.arguments, work.path(), "QUILMAR_DRIVE_K=" + shell_quote("Z:" + work.path()));
  expect_name_case_outcome(c, work.path(), before, result.status, result.errors);
}

INSTANTIATE_TEST_SUITE_P(Cases, NamesUnderWine, ::testing::ValuesIn(name_cases()),
                         [](const auto& info) { return test_name_of(info.param.what); });

TEST_F(UnderWine, AnEmptyArgumentIsTheUsageErrorAndTouchesNothing) {
  write_file(work / "DORINFO1.DEF", published_dorinfo());
  write_file(work / "node1/DORINFO1.DEF", published_dorinfo());
  const std::map<std::string, std::string> before = tree_contents(work.path());
  struct Case {
    const char* arguments;
    int empty;
  };
  const Case cases[] = {{"'' doors", 1}, {"node1 '  '", 2}, {"'' ''", 1}, {"''", 1}};
  std::vector<std::future<WineRun>> runs;
  for (const Case& c : cases) {
    runs.push_back(
        std::async(std::launch::async, [&, c] { return run(c.arguments, work.path()); }));
  }
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    const WineRun result = runs[index].get();
    EXPECT_EQ(result.status, 5) << cases[index].arguments;
    EXPECT_EQ(result.errors, "quilmar: error 5 (Illegal Function Call): argument " +
                                 std::to_string(cases[index].empty) +
                                 " of the command line is empty\r\n")
        << cases[index].arguments;
  }
  EXPECT_EQ(tree_contents(work.path()), before);
}

TEST_F(UnderWine, CodesStatusesAndTheErrorStream) {
  make_directory(work / "short");
  write_file(work / "short/DORINFO1.DEF", eleven_line_dorinfo());
  make_directory(work / "locked");
  write_file(work / "locked/DOOR.SYS", "old");
  // No write permission is the read-only attribute, even for root.
  ::chmod((work / "locked/DOOR.SYS").c_str(), 0444);
  write_file(work / "node1/DORINFO1.DEF", published_dorinfo());
  struct Case {
    const char* what;
    std::string arguments;
    int status;
    std::string error_line;  // empty: only the status is checked
  };
  const Case cases[] = {
      {"a success", "node1 doors", 0, ""},
      {"no DORINFO1.DEF and no directories", "", 53, ""},
      {"fewer than twelve lines", "short doors", 62, ""},
      {"a bad DOS name", "node1 'doors\\a+b'", 64, "error 64 (Bad File Name)"},
      {"a read-only DOOR.SYS", "node1 locked", 75, "error 75 (Path/File Access Error)"},
      {"a missing directory", "node1 nowhere", 76, "error 76 (Path Not Found)"},
      {"the path error", "doors doors", 1, "no DORINFO1.DEF with content in "},
      {"one word", "node1", 5, "error 5 (Illegal Function Call)"},
  };
  // The failing runs wait out their reports: all of them at once.
  std::vector<std::future<WineRun>> runs;
  for (const Case& c : cases) {
    runs.push_back(
        std::async(std::launch::async, [&, c] { return run(c.arguments, work.path()); }));
  }
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    const Case& c = cases[index];
    const WineRun result = runs[index].get();
    EXPECT_EQ(result.status, c.status) << c.what;
    if (c.status == 0) {
      EXPECT_EQ(result.errors, "") << c.what;
    } else if (!c.error_line.empty()) {
      EXPECT_EQ(result.errors.rfind("quilmar: " + c.error_line, 0), 0u)
          << c.what << ": " << result.errors;
      EXPECT_EQ(result.errors.substr(result.errors.size() - 2), "\r\n") << c.what;
    }
  }
  EXPECT_EQ(read_file(work / "locked/DOOR.SYS"), "old");
}

TEST_F(UnderWine, ADoorSysHeldOpenByAnotherProgramIsError70) {
  write_file(work / "node1/DORINFO1.DEF", published_dorinfo());
  write_file(work / "doors/DOOR.SYS", "old");
  // Started again should wine not start it (see run): the holder ends with 0 after its hold.
  shell_output("cd " + shell_quote(work.path()) + " && (for start in 1 2 3; do " +
               under_wine("tests/hold_file.exe") +
               " 'doors\\DOOR.SYS' 8 && break; done >/dev/null 2>&1 &)");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!file_exists(work / "doors/DOOR.SYS.held") &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(file_exists(work / "doors/DOOR.SYS.held"));
  const WineRun result = run("node1 doors", work.path());
  EXPECT_EQ(result.status, 70) << result.errors;
  EXPECT_EQ(read_file(work / "doors/DOOR.SYS"), "old");
}

TEST_F(UnderWine, TheLogOfARunWithoutAConsole) {
  struct Case {
    const char* what;
    std::string dorinfo;  // "-": none
    std::string arguments;
    int status;
    Overlay overlay;
  };
  const Case cases[] = {
      {"a success", published_dorinfo(), "node1 doors", 0, completion_message(false)},
      {"a trap", eleven_line_dorinfo(), "node1 doors", 62,
       trap_report(62, "Error 62: Input Past End of File", false)},
      {"a path error", "-", "node1 doors", 1, path_error_report(false)},
  };
  for (const Case& c : cases) {
    remove_file(work / "node1/DORINFO1.DEF");
    if (c.dorinfo != "-") write_file(work / "node1/DORINFO1.DEF", c.dorinfo);
    // setsid: no terminal at all, as when a BBS runs as a service.
    const WineRun result = run(c.arguments, work.path(), "exec setsid env");
    EXPECT_EQ(result.status, c.status) << c.what;
    EXPECT_EQ(result.output, expected_log(c.overlay, false, "\r\n")) << c.what;
  }
}

TEST_F(UnderWine, TheConsoleOnATerminal) {
  write_file(work / "node1/DORINFO1.DEF", published_dorinfo());
  TmuxSession session(
      run_and_record(quilmar_exe() + " node1 doors 2>/dev/null", work.path()),
      "export QUILMAR_SOUND=off WINEPREFIX=" + shell_quote(std::getenv("WINEPREFIX")));
  ASSERT_TRUE(session.wait_for("status", 30000));
  EXPECT_EQ(trimmed(session.file("status")), "0");
  expect_screen(session, true, completion_message());
  EXPECT_EQ(read_file(work / "doors/DOOR.SYS"), published_door_sys());
}

// quilmar.exe with the test points of the Windows host (host/windows/test_points.h): it can
// stop at a named point until a Ctrl+C, and make ReplaceFile and the writes fail as Windows can.
const char* const test_points_program = "tests/quilmar_test_points.exe";

// Waits until the file exists (true), or the timeout passes (false).
bool wait_for_file(const std::string& path, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!file_exists(path)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// A key-down of any key ends a wait: a letter typed on the terminal, and Shift or Ctrl alone,
// which no terminal sends, pressed on the console itself by the program quilmar runs under.
// The test build of quilmar.exe marks the moment its wait for a key begins and stops where a
// wait runs its full time; the key ends the wait unread, still queued for whatever reads next.
TEST_F(UnderWine, AKeyEndsTheWaitOfTheErrorReport) {
  struct Case {
    const char* what;
    const char* typed;  // on the terminal; empty: none
    int pressed;        // a virtual-key code pressed on the console; 0: none
    const char* left;   // the key-down events left, as run_then_peek reports them
  };
  const Case cases[] = {
      {"a letter", "q", 0, "q"},
      {"shift alone", "", 0x10, "[16]"},    // VK_SHIFT
      {"control alone", "", 0x11, "[17]"},  // VK_CONTROL
  };
  const auto key_at_the_wait = [&](const Case& c, const std::string& directory) {
    make_directory(directory + "/node1");
    make_directory(directory + "/doors");
    write_file(directory + "/node1/DORINFO1.DEF", eleven_line_dorinfo());
    const std::string mark = "Z:" + directory + "/waiting";
    const std::string press =
        c.pressed == 0 ? "" : " --press " + shell_quote(mark) + " " + std::to_string(c.pressed);
    // The test build runs as the child of a program that, after it, looks at the console's
    // input.
    TmuxSession session(
        run_and_record(under_wine("tests/run_then_peek.exe") + " " +
                           shell_quote("Z:" + directory + "/keys") + press + " " +
                           shell_quote("Z:" + windows_build() + "/" + test_points_program) +
                           " node1 doors 2>/dev/null",
                       directory),
        "export QUILMAR_SOUND=off QUILMAR_MARK_AT=key-wait QUILMAR_MARK_FILE=" + shell_quote(mark) +
            " QUILMAR_PAUSE_AT=ran-out QUILMAR_PAUSED_MARKER=" +
            shell_quote("Z:" + directory + "/ran-out") +
            " WINEPREFIX=" + shell_quote(std::getenv("WINEPREFIX")));
    EXPECT_TRUE(session.wait_for_text("Error 62", 30000)) << c.what;
    // Past the siren: the wait for a key has begun.
    if (!wait_for_file(directory + "/waiting", 30000)) {
      ADD_FAILURE() << c.what << ": the wait for a key did not begin";
      return;
    }
    if (*c.typed != '\0') session.send_keys(c.typed);
    ASSERT_TRUE(wait_until(
        [&] {
          return file_exists(session.directory() + "/status") ||
                 file_exists(directory + "/ran-out");
        },
        30000))
        << c.what;
    EXPECT_FALSE(file_exists(directory + "/ran-out")) << c.what << ": the wait ran its full time";
    if (!file_exists(session.directory() + "/status")) return;
    EXPECT_EQ(trimmed(session.file("status")), "62") << c.what;
    expect_screen(session, true, trap_report(62, "Error 62: Input Past End of File"));
    EXPECT_EQ(read_file(directory + "/keys"), c.left) << c.what;
  };
  // Each waits out wine's start and the siren: all of them at once.
  std::vector<std::future<void>> runs;
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    runs.push_back(std::async(std::launch::async, [&, index] {
      key_at_the_wait(cases[index], work / ("case" + std::to_string(index)));
    }));
  }
  for (auto& run : runs) run.get();
}

TEST_F(UnderWine, CtrlCRestoresTheConsoleAndEndsTheRun) {
  write_file(work / "node1/DORINFO1.DEF", eleven_line_dorinfo());
  // The shell catches the interrupt itself, so that it lives on to record the status.
  TmuxSession session(
      "trap true INT\n" + run_and_record(quilmar_exe() + " node1 doors 2>/dev/null", work.path()),
      "export QUILMAR_SOUND=off WINEPREFIX=" + shell_quote(std::getenv("WINEPREFIX")));
  // The report is drawn before the siren's first tone: the Ctrl+C comes during the siren.
  ASSERT_TRUE(session.wait_for_text("Error 62", 30000));
  session.tmux_keys("C-c");
  ASSERT_TRUE(session.wait_for("status", 10000));
  // STATUS_CONTROL_C_EXIT (0xC000013A), as a shell sees its low byte.
  EXPECT_EQ(trimmed(session.file("status")), std::to_string(0xC000013A & 0xFF));
  EXPECT_EQ(session.file("stty.before"), session.file("stty.after"));
  EXPECT_EQ(directory_names(work / "doors"), std::vector<std::string>{});
}

const std::string old_door_sys = "the old DOOR.SYS\r\n";

// A DORINFO1.DEF whose DOOR.SYS is more than one transfer buffer: its lines go to the
// temporary file in two writes.
std::string long_dorinfo() {
  return dorinfo_with({{9, std::string(600, 'S')}});
}

std::string long_door_sys() {
  std::vector<std::string> lines = published_door_sys_lines();
  lines[10] = std::string(600, 'S');
  return joined_lines(lines);
}

// The console control handler runs on a thread of its own while the program goes on, as
// Windows runs it, at whatever point the program has reached. The test build stops at a named
// point, and a Ctrl+C typed then reaches it there: the steps that create, commit or discard the
// temporary DOOR.SYS run whole or not at all, so whatever the point, DOOR.SYS is the old one or
// the new one, whole, and nothing else is left beside it (no temporary, no backup, no
// ReplaceFile leftover), and the run ends with STATUS_CONTROL_C_EXIT.
TEST_F(UnderWine, ACtrlCAtAnyPointLeavesTheOldOrTheNewDoorSysAndNothingElse) {
  enum class Stands { the_old_one, the_new_one, nothing };
  struct Case {
    const char* point;
    bool old_door_sys;     // a DOOR.SYS stands before the run
    std::string settings;  // more for the test build
    Stands afterwards;
  };
  const Case cases[] = {
      {"registered", true, "", Stands::the_old_one},  // known to the handler, not yet made
      {"registered", false, "", Stands::nothing},
      {"created", true, "", Stands::the_old_one},  // made, its handle not yet the handler's
      {"created", false, "", Stands::nothing},
      {"written", true, "", Stands::the_old_one},  // between two writes of the lines
      {"closed", true, "", Stands::the_new_one},   // the commit's steps: it runs whole
      {"closed", false, "", Stands::the_new_one},
      {"attributes", true, "", Stands::the_new_one},
      {"attributes", false, "", Stands::the_new_one},
      {"replaced", true, "", Stands::the_new_one},  // before the backup is removed
      {"replaced", false, "", Stands::the_new_one},
      // ReplaceFile failed (70): the old DOOR.SYS stands, the temporary not yet discarded.
      {"discard", true, "QUILMAR_REPLACE_FILE_FAILS=1175", Stands::the_old_one},
      {"discarding", true, "QUILMAR_REPLACE_FILE_FAILS=1175", Stands::the_old_one},
      // A write failed (a full disk, 61): the handle closed, the handler's entry still holding it.
      {"discarding", true, "QUILMAR_WRITE_FAILS=112", Stands::the_old_one},
      {"discarding", false, "QUILMAR_WRITE_FAILS=112", Stands::nothing},
      // A step that never ends (a drive that stopped answering): the handler waits for it only
      // so long, then ends the run, removing what it can.
      {"closed", true, "QUILMAR_PAUSE_STUCK=1", Stands::the_old_one},
      {"replaced", true, "QUILMAR_PAUSE_STUCK=1", Stands::the_new_one},
  };
  struct Outcome {
    std::string status;
    bool console_restored = false;
    std::string door_sys;  // "-": none
    std::vector<std::string> names;
  };
  const auto ctrl_c_at = [&](const Case& c, const std::string& directory) {
    make_directory(directory + "/node1");
    make_directory(directory + "/doors");
    write_file(directory + "/node1/DORINFO1.DEF", long_dorinfo());
    if (c.old_door_sys) write_file(directory + "/doors/DOOR.SYS", old_door_sys);
    Outcome outcome;
    {
      // The shell catches the interrupt itself, so that it lives on to record the status.
      TmuxSession session(
          "trap true INT\n" +
              run_and_record("QUILMAR_PAUSE_AT=" + std::string(c.point) +
                                 " QUILMAR_PAUSED_MARKER=paused " + c.settings + " " +
                                 under_wine(test_points_program) + " node1 doors 2>/dev/null",
                             directory),
          "export QUILMAR_SOUND=off WINEPREFIX=" + shell_quote(std::getenv("WINEPREFIX")));
      if (!wait_for_file(directory + "/paused", 60000)) {
        outcome.status = "never paused";
        return outcome;
      }
      session.tmux_keys("C-c");
      if (!session.wait_for("status", 30000)) {
        outcome.status = "never ended";
        return outcome;
      }
      outcome.status = trimmed(session.file("status"));
      outcome.console_restored = session.file("stty.before") == session.file("stty.after");
    }
    outcome.names = directory_names(directory + "/doors");
    outcome.door_sys =
        file_exists(directory + "/doors/DOOR.SYS") ? read_file(directory + "/doors/DOOR.SYS") : "-";
    return outcome;
  };
  // Each waits for wine to start and stop: all of them at once.
  std::vector<std::future<Outcome>> runs;
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    runs.push_back(std::async(std::launch::async, [&, index] {
      return ctrl_c_at(cases[index], work / ("case" + std::to_string(index)));
    }));
  }
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    const Case& c = cases[index];
    const std::string what = std::string(c.point) +
                             (c.old_door_sys ? ", over an old DOOR.SYS" : ", a new DOOR.SYS") +
                             (c.settings.empty() ? "" : ", " + c.settings);
    const Outcome outcome = runs[index].get();
    // STATUS_CONTROL_C_EXIT (0xC000013A), as a shell sees its low byte.
    EXPECT_EQ(outcome.status, std::to_string(0xC000013A & 0xFF)) << what;
    EXPECT_TRUE(outcome.console_restored) << what;
    const std::string expected = c.afterwards == Stands::the_old_one   ? old_door_sys
                                 : c.afterwards == Stands::the_new_one ? long_door_sys()
                                                                       : "-";
    EXPECT_EQ(outcome.door_sys, expected) << what;
    EXPECT_EQ(outcome.names, c.afterwards == Stands::nothing ? std::vector<std::string>{}
                                                             : std::vector<std::string>{"DOOR.SYS"})
        << what;
  }
}

// Output redirected, the screen goes out as a log at the end; a Ctrl+C writes it too, of the
// screen as last shown, whole: here during the wait of the error report.
TEST_F(UnderWine, ACtrlCDuringAWaitWritesTheLogOfTheScreenShown) {
  write_file(work / "node1/DORINFO1.DEF", eleven_line_dorinfo());
  TmuxSession session(
      "trap true INT\n" +
          run_and_record("QUILMAR_PAUSE_AT=waiting QUILMAR_PAUSED_MARKER=paused " +
                             under_wine(test_points_program) + " node1 doors >log 2>/dev/null",
                         work.path()),
      "export QUILMAR_SOUND=off WINEPREFIX=" + shell_quote(std::getenv("WINEPREFIX")));
  ASSERT_TRUE(wait_for_file(work / "paused", 60000));
  session.tmux_keys("C-c");
  ASSERT_TRUE(session.wait_for("status", 30000));
  EXPECT_EQ(trimmed(session.file("status")), std::to_string(0xC000013A & 0xFF));
  EXPECT_EQ(
      read_file(work / "log"),
      expected_log(trap_report(62, "Error 62: Input Past End of File", false), false, "\r\n"));
}

// ReplaceFile's partial failures, as the test build makes ReplaceFile report them after doing
// to the files what Windows does then: the old DOOR.SYS stands under its name, whole, nothing
// else is left, and the run ends with error 70, as for a DOOR.SYS held open.
TEST_F(UnderWine, ReplaceFilePartialFailuresLeaveTheOldDoorSys) {
  struct Case {
    const char* what;
    int error;
  };
  const Case cases[] = {
      {"ERROR_UNABLE_TO_REMOVE_REPLACED", 1175},
      {"ERROR_UNABLE_TO_MOVE_REPLACEMENT", 1176},
      {"ERROR_UNABLE_TO_MOVE_REPLACEMENT_2", 1177},
  };
  std::vector<std::future<WineRun>> runs;
  for (const Case& c : cases) {
    const std::string directory = work / c.what;
    make_directory(directory);
    make_directory(directory + "/node1");
    make_directory(directory + "/doors");
    write_file(directory + "/node1/DORINFO1.DEF", published_dorinfo());
    write_file(directory + "/doors/DOOR.SYS", old_door_sys);
    runs.push_back(std::async(std::launch::async, [=] {
      return run("node1 doors", directory, "QUILMAR_REPLACE_FILE_FAILS=" + std::to_string(c.error),
                 test_points_program);
    }));
  }
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    const Case& c = cases[index];
    const WineRun result = runs[index].get();
    EXPECT_EQ(result.status, 70) << c.what;
    EXPECT_EQ(result.errors.rfind("quilmar: error 70 (Permission Denied)", 0), 0u)
        << c.what << ": " << result.errors;
    EXPECT_EQ(directory_names(work / (std::string(c.what) + "/doors")),
              std::vector<std::string>{"DOOR.SYS"})
        << c.what;
    EXPECT_EQ(read_file(work / (std::string(c.what) + "/doors/DOOR.SYS")), old_door_sys) << c.what;
  }
}

// The door batch file of README.txt for cmd, as a sysop copies it, with CR LF.
std::string readme_batch() {
  const std::string batch = indented_block(
      read_file(std::string(QUILMAR_SOURCE_DIR) + "/packaging/windows/README.txt"), "@ECHO OFF");
  EXPECT_NE(batch, "") << "README.txt has no batch file";
  std::string lines;
  for (const char byte : batch) {
    if (byte == '\n') lines.push_back('\r');
    lines.push_back(byte);
  }
  return lines;
}

// The Windows spelling of a path on the Linux side, through wine's drive Z:.
std::string windows_path(const std::string& linux_path) {
  std::string path = "Z:" + linux_path;
  for (char& byte : path) {
    if (byte == '/') byte = '\\';
  }
  return path;
}

// Run by wine's cmd as it stands, called by a BBS's batch from a directory of its own on
// another drive, the batch starts the door, in its node's directory, on a DOOR.SYS that this
// run wrote and on nothing else: not after a failure, a Ctrl+C's negative status or a
// quilmar.exe that is not there. The paths have blanks; a node's first call makes its
// directory; the BBS gets its directory back and none of the batch's settings.
TEST_F(UnderWine, TheReadmeBatchStartsTheDoorOnlyAfterAConversion) {
  const std::string drive_c = std::string(std::getenv("WINEPREFIX")) + "/drive_c";
  const std::string doors = drive_c + "/Doors/My Game";
  make_directory(drive_c + "/BBS");
  make_directory(drive_c + "/Doors");
  make_directory(doors);
  shell_output("cp " + shell_quote(windows_build() + "/tests/stand_in.exe") + " " +
               shell_quote(doors + "/GAME.EXE"));
  for (const char* directory : {"door bats", "bin", "bbs-home"}) make_directory(work / directory);
  write_file(work / "door bats/DOOR.BAT", readme_batch());
  // The BBS: it calls the door's batch, then notes where it is and what it has set.
  write_file(work / "bbs-home/BBS.BAT",
             "@ECHO OFF\r\nCALL \"" + windows_path(work / "door bats/DOOR.BAT") +
                 "\" %1\r\nCD > \"" + windows_path(work / "cwd.txt") + "\"\r\nSET > \"" +
                 windows_path(work / "env.txt") + "\"\r\n");
  struct Case {
    const char* what;
    std::string quilmar;  // the program the batch finds as quilmar.exe
    const char* placed;   // "door bats": beside the batch file; "bin": on the PATH; "": nowhere
    const char* node;
    bool dorinfo;
    bool door_directory;  // there before the call, with the last caller's DOOR.SYS
    const char* status;   // the stand-in's
    bool door_started;
  };
  const Case cases[] = {
      {"a conversion, quilmar.exe beside the batch", "quilmar.exe", "door bats", "1", true, true,
       "0", true},
      {"a conversion, quilmar.exe on the PATH", "quilmar.exe", "bin", "1", true, true, "0", true},
      {"a node's first call", "quilmar.exe", "door bats", "2", true, false, "0", true},
      {"quilmar.exe not found", "quilmar.exe", "", "1", true, true, "0", false},
      {"a failure (no DORINFO1.DEF)", "quilmar.exe", "door bats", "1", false, true, "0", false},
      {"STATUS_CONTROL_C_EXIT", "tests/stand_in.exe", "door bats", "1", true, true, "0xC000013A",
       false},
  };
  for (const Case& c : cases) {
    const std::string source = drive_c + "/BBS/NODE" + c.node;
    const std::string target = doors + "/NODE" + c.node;
    shell_output("rm -rf " + shell_quote(source) + " " + shell_quote(target));
    make_directory(source);
    if (c.dorinfo) write_file(source + "/DORINFO1.DEF", published_dorinfo());
    if (c.door_directory) {
      make_directory(target);
      write_file(target + "/DOOR.SYS", "the last caller's DOOR.SYS\r\n");
    }
    remove_file(work / "door bats/quilmar.exe");
    remove_file(work / "bin/quilmar.exe");
    if (*c.placed != '\0') {
      shell_output("cp " + shell_quote(windows_build() + "/" + c.quilmar) + " " +
                   shell_quote(work / c.placed + "/quilmar.exe"));
    }
    remove_file(work / "cwd.txt");
    remove_file(work / "env.txt");
    const std::string output =
        shell_output("cd " + shell_quote(work / "bbs-home") +
                     " && QUILMAR_SOUND=off STAND_IN_STATUS=" + c.status +
                     " WINEPATH=" + shell_quote(windows_path(work / "bin")) + " WINEDEBUG=-all " +
                     wine() + " cmd /c BBS.BAT " + c.node + " </dev/null 2>/dev/null");
    EXPECT_EQ(file_exists(target + "/SEEN.SYS"), c.door_started) << c.what;
    if (c.door_started && file_exists(target + "/SEEN.SYS")) {
      // This run's DOOR.SYS, for this node.
      const std::string seen = read_file(target + "/SEEN.SYS");
      EXPECT_EQ(seen, read_file(target + "/DOOR.SYS")) << c.what;
      std::vector<std::string> lines = published_door_sys_lines();
      lines[3] = c.node;
      EXPECT_EQ(seen, joined_lines(lines)) << c.what;
    }
    if (!c.door_started) {
      EXPECT_FALSE(file_exists(target + "/DOOR.SYS")) << c.what << ": the last caller's";
    }
    EXPECT_EQ(output.find("quilmar wrote no DOOR.SYS; not starting the door.") != std::string::npos,
              !c.door_started)
        << c.what << ": " << output;
    EXPECT_FALSE(file_exists(work / "bbs-home/SEEN.SYS")) << c.what;
    const std::string directory = read_file(work / "cwd.txt");
    EXPECT_EQ(directory.substr(0, directory.find('\r')), windows_path(work / "bbs-home")) << c.what;
    const std::string environment = read_file(work / "env.txt");
    for (const char* setting : {"QUILMAR_NODE=", "QUILMAR_EXE=", "DOOR_DIR="}) {
      EXPECT_EQ(environment.find(setting), std::string::npos) << c.what << ": " << setting;
    }
  }
  shell_output("rm -rf " + shell_quote(drive_c + "/BBS") + " " + shell_quote(drive_c + "/Doors"));
}

// winmm is no KnownDLL: loaded by a bare name, a winmm.dll in the program's directory would
// win. quilmar loads the system directory's by its full path, and only when a tone is due.
TEST_F(UnderWine, AWinmmPlantedBesideTheProgramIsNeverLoaded) {
  make_directory(work / "app");
  make_directory(work / "home");
  for (const char* file : {"quilmar.exe", "tests/winmm.dll"}) {
    shell_output("cp " + shell_quote(windows_build() + "/" + file) + " " +
                 shell_quote(work / "app"));
  }
  write_file(
      work / "home/.asoundrc",
      alsa_capture_configuration(work / "sound.wav", thirty_two_bits() ? QUILMAR_PACED_WAV_SINK_I386
                                                                       : QUILMAR_PACED_WAV_SINK));
  // A path error sounds its chirp, so winmm is loaded; wine is told to take a DLL found by name
  // in the program's directory before its own, as Windows does for a DLL that is no KnownDLL.
  int status = -1;
  shell_output("cd " + shell_quote(work.path()) + " && HOME=" + shell_quote(work / "home") +
                   " WINEDLLOVERRIDES=winmm=n,b WINEDEBUG=-all " + wine() + " " +
                   shell_quote(work / "app/quilmar.exe") +
                   " node1 doors </dev/null >/dev/null 2>&1",
               &status);
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(file_exists(work / "planted-winmm-loaded"));
  EXPECT_FALSE(file_exists(work / "app/planted-winmm-loaded"));
  // The system's winmm sounded the chirp.
  const ReportTones& chirp = path_error_chirp();
  expect_tones(wav_samples(read_file(work / "sound.wav")), chirp.frequencies_hz,
               chirp.length_tick_32nds, wine_end_cut_samples);
}

// What a Linux machine does to wine's files, as a Windows machine's disk would do it: each fault
// leaves the old DOOR.SYS whole (where there is one) and no temporary file anywhere.
TEST_F(UnderWine, FaultsLoseNothing) {
  write_file(work / "node1/DORINFO1.DEF", published_dorinfo());
  // Drive R: of the prefix is a directory of its own, a small file system where one can be had.
  const std::string disk = work / "disk";
  make_directory(disk);
  const bool mounted = ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") == 0;
  const std::string drive = std::string(std::getenv("WINEPREFIX")) + "/dosdevices/r:";
  ::unlink(drive.c_str());
  ASSERT_EQ(::symlink(disk.c_str(), drive.c_str()), 0);
  struct Case {
    const char* what;
    bool needs_a_mount;
    std::function<void()> arrange;
    std::string target;     // as typed
    std::string directory;  // on the Linux side, what it must hold afterwards
    std::vector<std::string> names;
    int status;
  };
  const Case cases[] = {
      {"a full disk",
       true,
       [&] {
         write_file(disk + "/DOOR.SYS", "old");
         shell_output("cat /dev/zero > " + shell_quote(disk + "/filler") + " 2>/dev/null");
       },
       "'R:\\'",
       disk,
       {"DOOR.SYS", "filler"},
       61},
      // wine answers a read-only file system as access denied (75); Windows's own write
      // protection (ERROR_WRITE_PROTECT) is 70.
      {"a read-only file system",
       true,
       [&] {
         ::unlink((disk + "/filler").c_str());
         ::mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k");
       },
       "'R:\\'",
       disk,
       {"DOOR.SYS"},
       75},
      {"a target directory removed between runs",
       false,
       [&] { ::rmdir((work / "doors").c_str()); },
       "doors",
       work.path(),
       {"disk", "node1"},
       76},
      {"a directory named DOOR.SYS",
       false,
       [&] {
         make_directory(work / "doors");
         make_directory(work / "doors/DOOR.SYS");
       },
       "doors",
       work / "doors",
       {"DOOR.SYS"},
       75},
  };
  // The run before the faults: the target is there and takes a DOOR.SYS.
  ASSERT_EQ(run("node1 doors", work.path()).status, 0);
  remove_file(work / "doors/DOOR.SYS");
  for (const Case& c : cases) {
    if (c.needs_a_mount && !mounted) {
      std::cout << "skipped, " << c.what << ": no file system of its own can be mounted here\n";
      continue;
    }
    c.arrange();
    EXPECT_EQ(run("node1 " + c.target, work.path()).status, c.status) << c.what;
    EXPECT_EQ(directory_names(c.directory), c.names) << c.what;
    if (c.directory == disk) {
      EXPECT_EQ(read_file(disk + "/DOOR.SYS"), "old") << c.what;
    }
  }
  ::unlink(drive.c_str());
  if (mounted) ::umount(disk.c_str());
}

// The drop files a run asks for (QUILMAR_WRITE), several at once: written as the Linux build
// writes them, a new one named in capitals; a failure before the first replacement, a bad setting
// or a Ctrl+C leaves every file old or new, whole, and nothing else beside them.

// Every file a run can write, named in the setting in mixed letter case and separators.
const std::string every_drop_file =
    "QUILMAR_WRITE='door.sys DOOR32.SYS,chain.txt,DOORFILE.SR CALLINFO.BBS sfdoors.dat "
    "tribbs.sys'";

struct DropFileWritten {
  const char* name;        // as a new one is named on Windows
  const char* linux_name;  // as a new one is named on Linux
  const char* layout;      // tests/dropfiles/golden/<layout>.golden
};
// In the order they are put in place.
const DropFileWritten drop_files_written[] = {
    {"DOOR.SYS", "DOOR.SYS", "door_sys_31"},          {"DOOR32.SYS", "door32.sys", "door32_sys"},
    {"CHAIN.TXT", "CHAIN.TXT", "chain_txt"},          {"DOORFILE.SR", "DOORFILE.SR", "doorfile_sr"},
    {"CALLINFO.BBS", "CALLINFO.BBS", "callinfo_bbs"}, {"SFDOORS.DAT", "SFDOORS.DAT", "sfdoors_dat"},
    {"TRIBBS.SYS", "TRIBBS.SYS", "tribbs_sys"},
};

std::string old_drop_file(const DropFileWritten& file) {
  return std::string("the old ") + file.name + "\r\n";
}

// A source and a target directory under `directory`, the DORINFO1.DEF in the source, and every
// drop file's old content in the target where `old_files`.
void lay_out_drop_file_run(const std::string& directory, const std::string& dorinfo,
                           bool old_files) {
  make_directory(directory);
  make_directory(directory + "/node1");
  make_directory(directory + "/doors");
  write_file(directory + "/node1/DORINFO1.DEF", dorinfo);
  if (!old_files) return;
  for (const DropFileWritten& file : drop_files_written) {
    write_file(directory + "/doors/" + file.name, old_drop_file(file));
  }
}

// The names of the drop files, sorted as directory_names gives them.
std::vector<std::string> sorted_drop_file_names(std::size_t count = std::size(drop_files_written)) {
  std::vector<std::string> names;
  for (std::size_t index = 0; index < count; ++index)
    names.push_back(drop_files_written[index].name);
  std::sort(names.begin(), names.end());
  return names;
}

std::string with_cr_lf(const std::string& text) {
  std::string lines;
  for (const char byte : text) {
    if (byte == '\n') lines.push_back('\r');
    lines.push_back(byte);
  }
  return lines;
}

// The same DORINFO1.DEF and settings given to quilmar.exe and to the Linux build: every file
// the same bytes, and as the golden files have them; the screen's log the same but for its line
// ends. A new file is named in capitals, DOOR32.SYS too; an old one in small letters is
// replaced, never joined by a second spelling.
TEST_F(UnderWine, EveryDropFileAtOnceAsTheLinuxBuildWritesIt) {
  struct Case {
    const char* caller;  // its section in the golden files
    std::vector<std::pair<int, std::string>> dorinfo;
    std::string settings;
    bool door_sys_52;
    std::vector<std::string> old_in_small_letters;  // there before the run, so spelt
  };
  const Case cases[] = {
      {"a remote caller", {}, "", false, {}},
      {"a local login", {{4, "0"}, {5, "0 BAUD,N,8,1"}, {10, "0"}, {12, "45"}}, "", false, {}},
      {"a long name and password",
       {{2, "SAMANTHA"},
        {3, "SYSOPERATOR"},
        {7, "ALEXANDRA-KATHERINE"},
        {8, "MONTGOMERY-WHITFIELD"}},
       "QUILMAR_PASSWORD=ABCDEFGHIJKLMNOPQ QUILMAR_DOOR_SYS_LINES=52",
       true,
       {"door32.sys", "chain.txt"}},
      {"115200 over telnet with a handle",
       {{4, "TELNET"}, {5, "115200 BAUD,N,8,1"}},
       "QUILMAR_DOOR32_HANDLE=1234",
       false,
       {}},
  };
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    const Case& c = cases[index];
    const std::string windows = work / ("case" + std::to_string(index) + "/windows");
    const std::string linux = work / ("case" + std::to_string(index) + "/linux");
    lay_out_drop_file_run(windows, dorinfo_with(c.dorinfo), false);
    lay_out_drop_file_run(linux, dorinfo_with(c.dorinfo), false);
    for (const std::string& name : c.old_in_small_letters) {
      write_file(windows + "/doors/" + name, "the last caller's\r\n");
    }
    const std::string settings = every_drop_file + " " + c.settings;
    std::future<WineRun> on_windows =
        std::async(std::launch::async, [&] { return run("node1 doors", windows, settings); });
    // The log's frame in ASCII on both: wine's code page here is no UTF-8, nor is C's.
    const Streams on_linux = run_with_streams("node1 doors", linux, "LC_ALL=C " + settings);
    const WineRun result = on_windows.get();
    EXPECT_EQ(result.status, 0) << c.caller << ": " << result.errors;
    EXPECT_EQ(result.errors, "") << c.caller;
    EXPECT_EQ(on_linux.status, 0) << c.caller << ": " << on_linux.errors;
    EXPECT_EQ(result.output, with_cr_lf(on_linux.output)) << c.caller;
    std::vector<std::string> names;
    for (const DropFileWritten& file : drop_files_written) {
      // A replaced file is spelt as the program names it (wine) or as it was (Windows).
      std::string name = file.name;
      for (const std::string& small : c.old_in_small_letters) {
        if (::strcasecmp(name.c_str(), small.c_str()) == 0 &&
            !file_exists(windows + "/doors/" + name)) {
          name = small;
        }
      }
      names.push_back(name);
      const std::string written = read_file(windows + "/doors/" + name);
      EXPECT_EQ(written, read_file(linux + "/doors/" + file.linux_name))
          << c.caller << ": " << name;
      const std::string layout =
          c.door_sys_52 && std::string(file.layout) == "door_sys_31" ? "door_sys_52" : file.layout;
      EXPECT_EQ(written, golden_drop_file(layout, c.caller)) << c.caller << ": " << name;
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(directory_names(windows + "/doors"), names) << c.caller;
  }
}

// A failure half-way through the temporaries leaves every old file whole, makes no new one and
// leaves nothing beside them (no temporary, no backup, no ReplaceFile leftover): a read-only
// CHAIN.TXT (the read-only attribute, as wine shows a file without write permission) with
// DOOR.SYS writable before it, and a disk that fills at the third temporary.
TEST_F(UnderWine, AFailureHalfWayLeavesEveryOldDropFile) {
  // A small file system of its own, where one can be had: its pages are 4 KiB, one a file.
  const std::string disk = work / "disk";
  make_directory(disk);
  const bool mounted = ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") == 0;
  struct Case {
    const char* what;
    bool on_the_disk;
    bool every_old_file;  // else CHAIN.TXT alone, for the read-only one
    int status;
    std::string error;  // the start of the error line; the file it names follows
  };
  const Case cases[] = {
      {"a read-only CHAIN.TXT", false, true, 75, "error 75 (Path/File Access Error): "},
      {"a read-only CHAIN.TXT, no other old file", false, false, 75,
       "error 75 (Path/File Access Error): "},
      {"a full disk at the third temporary", true, true, 61, "error 61 (Disk Full): "},
  };
  std::vector<std::future<WineRun>> runs;
  for (const Case& c : cases) {
    if (c.on_the_disk && !mounted) {
      std::cout << "skipped, " << c.what << ": no file system of its own can be mounted here\n";
      runs.emplace_back();
      continue;
    }
    const std::string directory = c.on_the_disk ? disk : work / test_name_of(c.what);
    lay_out_drop_file_run(directory, published_dorinfo(), c.every_old_file);
    if (c.on_the_disk) {
      // Room for two temporaries' pages and no more.
      shell_output("cat /dev/zero > " + shell_quote(directory + "/filler") + " 2>/dev/null; " +
                   "truncate -s -8192 " + shell_quote(directory + "/filler"));
    } else {
      write_file(directory + "/doors/CHAIN.TXT", old_drop_file(drop_files_written[2]));
      ::chmod((directory + "/doors/CHAIN.TXT").c_str(), 0444);
    }
    runs.push_back(std::async(std::launch::async,
                              [=] { return run("node1 doors", directory, every_drop_file); }));
  }
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    const Case& c = cases[index];
    if (!runs[index].valid()) continue;
    const WineRun result = runs[index].get();
    const std::string directory = c.on_the_disk ? disk : work / test_name_of(c.what);
    EXPECT_EQ(result.status, c.status) << c.what;
    EXPECT_EQ(result.errors.rfind(
                  "quilmar: " + c.error + windows_path(directory + "/doors/CHAIN.TXT"), 0),
              0u)
        << c.what << ": " << result.errors;
    EXPECT_TRUE(result.errors.ends_with("\r\n")) << c.what;
    EXPECT_EQ(directory_names(directory + "/doors"),
              c.every_old_file ? sorted_drop_file_names() : std::vector<std::string>{"CHAIN.TXT"})
        << c.what;
    for (const DropFileWritten& file : drop_files_written) {
      const std::string path = directory + "/doors/" + file.name;
      if (file_exists(path)) {
        EXPECT_EQ(read_file(path), old_drop_file(file)) << c.what;
      }
    }
  }
  if (mounted) ::umount(disk.c_str());
}

// Each bad value is the usage error, with the Linux build's line (CR LF ended), and nothing is
// written or removed.
TEST_F(UnderWine, BadDropFileSettingsAreTheUsageErrorAsOnLinux) {
  const char* const cases[] = {
      "QUILMAR_WRITE=FOO.BAR",     "QUILMAR_WRITE='DOOR.SYS door.sys'", "QUILMAR_WRITE=', ,'",
      "QUILMAR_DOOR_SYS_LINES=40", "QUILMAR_DOOR32_HANDLE=-1",
  };
  const auto directory_of = [&](std::size_t index, const char* build) {
    return work / ("case" + std::to_string(index) + "/" + build);
  };
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    for (const char* build : {"windows", "linux"}) {
      lay_out_drop_file_run(directory_of(index, build), published_dorinfo(), true);
    }
  }
  const std::map<std::string, std::string> before = tree_contents(directory_of(0, "windows"));
  // Each waits out its report: all of them at once.
  std::vector<std::future<WineRun>> runs;
  std::vector<std::future<Streams>> linux_runs;
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    const std::string settings = every_drop_file + " " + cases[index];
    runs.push_back(std::async(std::launch::async, [=] {
      return run("node1 doors", directory_of(index, "windows"), settings);
    }));
    linux_runs.push_back(std::async(std::launch::async, [=] {
      return run_with_streams("node1 doors", directory_of(index, "linux"), settings);
    }));
  }
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    const std::string settings = cases[index];
    const WineRun result = runs[index].get();
    const Streams on_linux = linux_runs[index].get();
    EXPECT_EQ(result.status, 5) << settings;
    EXPECT_EQ(on_linux.status, 5) << settings;
    const std::string setting = settings.substr(0, settings.find('='));
    EXPECT_EQ(
        result.errors.rfind("quilmar: error 5 (Illegal Function Call): " + setting + "=\"", 0), 0u)
        << settings << ": " << result.errors;
    EXPECT_EQ(result.errors, with_cr_lf(on_linux.errors)) << settings;
    EXPECT_EQ(tree_contents(directory_of(index, "windows")), before) << settings;
  }
}

// A Ctrl+C while several files are written, at the points of their replacement (the test build
// stops at a point's N-th time, "point#N"): each step runs whole or not at all, so every file
// is the old one or the new one, whole, and nothing else is left. Until every file is complete
// under its temporary name and the first replacement has begun, every old file stands; once a
// commit has begun it runs whole, so the files before it and that file are the new ones.
TEST_F(UnderWine, ACtrlCWhileSeveralDropFilesAreWrittenLeavesEachOldOrNew) {
  struct Case {
    const char* point;
    bool old_files;         // every drop file there before the run
    std::size_t new_files;  // how many stand new afterwards, in the order they are put in place
  };
  const Case cases[] = {
      // The third temporary known to the handler, not yet made; two complete.
      {"registered#3", true, 0},
      // The first file complete under its temporary name and closed, in that step.
      {"finished", true, 0},
      // Every file complete under its temporary name, the last in its step.
      {"finished#7", true, 0},
      {"finished#7", false, 0},
      // The first commit, with every file complete: it runs whole.
      {"closed", true, 1},
      // Between two replacements: DOOR.SYS is the new one, DOOR32.SYS's commit runs whole.
      {"closed#2", true, 2},
      {"replaced#4", false, 4},
      {"replaced#7", true, 7},
  };
  struct Outcome {
    std::string status;
    bool console_restored = false;
    std::vector<std::string> names;
    std::map<std::string, std::string> contents;
  };
  const auto ctrl_c_at = [&](const Case& c, const std::string& directory) {
    lay_out_drop_file_run(directory, published_dorinfo(), c.old_files);
    Outcome outcome;
    {
      // The shell catches the interrupt itself, so that it lives on to record the status.
      TmuxSession session(
          "trap true INT\n" +
              run_and_record(every_drop_file + " QUILMAR_PAUSE_AT=" + std::string(c.point) +
                                 " QUILMAR_PAUSED_MARKER=paused " +
                                 under_wine(test_points_program) + " node1 doors 2>/dev/null",
                             directory),
          "export QUILMAR_SOUND=off WINEPREFIX=" + shell_quote(std::getenv("WINEPREFIX")));
      if (!wait_for_file(directory + "/paused", 60000)) {
        outcome.status = "never paused";
        return outcome;
      }
      session.tmux_keys("C-c");
      if (!session.wait_for("status", 30000)) {
        outcome.status = "never ended";
        return outcome;
      }
      outcome.status = trimmed(session.file("status"));
      outcome.console_restored = session.file("stty.before") == session.file("stty.after");
    }
    outcome.names = directory_names(directory + "/doors");
    for (const std::string& name : outcome.names) {
      outcome.contents[name] = read_file(directory + "/doors/" + name);
    }
    return outcome;
  };
  // Each waits for wine to start and stop: all of them at once.
  std::vector<std::future<Outcome>> runs;
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    runs.push_back(std::async(std::launch::async, [&, index] {
      return ctrl_c_at(cases[index], work / ("case" + std::to_string(index)));
    }));
  }
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    const Case& c = cases[index];
    const std::string what =
        std::string(c.point) + (c.old_files ? ", over old files" : ", new files");
    const Outcome outcome = runs[index].get();
    // STATUS_CONTROL_C_EXIT (0xC000013A), as a shell sees its low byte.
    EXPECT_EQ(outcome.status, std::to_string(0xC000013A & 0xFF)) << what;
    EXPECT_TRUE(outcome.console_restored) << what;
    std::map<std::string, std::string> expected;
    for (std::size_t file = 0; file < std::size(drop_files_written); ++file) {
      const DropFileWritten& written = drop_files_written[file];
      if (file < c.new_files) {
        expected[written.name] = golden_drop_file(written.layout, "a remote caller");
      } else if (c.old_files) {
        expected[written.name] = old_drop_file(written);
      }
    }
    EXPECT_EQ(outcome.names,
              sorted_drop_file_names(c.old_files ? std::size(drop_files_written) : c.new_files))
        << what;
    EXPECT_EQ(outcome.contents, expected) << what;
  }
}

TEST_F(UnderWine, HelpNamesWhatWindowsHas) {
  const WineRun help = run("--help", work.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.output.rfind("Usage: quilmar SOURCE-DIRECTORY TARGET-DIRECTORY", 0), 0u);
  EXPECT_NE(help.output.find("README.txt"), std::string::npos);
  EXPECT_NE(help.output.find("-1073741510"), std::string::npos);
  EXPECT_EQ(lines_past_79_columns(help.output), std::vector<std::string>{});
  for (const char* posix_only : {"signal", "quilmar(1)"}) {
    EXPECT_EQ(help.output.find(posix_only), std::string::npos) << posix_only;
  }
}

TEST_F(UnderWine, TheSirenAndTheChirpAsAWav) {
  make_directory(work / "home");
  // The test sound card of the ALSA that wine of this width loads.
  write_file(
      work / "home/.asoundrc",
      alsa_capture_configuration(work / "sound.wav", thirty_two_bits() ? QUILMAR_PACED_WAV_SINK_I386
                                                                       : QUILMAR_PACED_WAV_SINK));
  const auto sound_of = [&](const std::string& dorinfo) {
    remove_file(work / "sound.wav");
    remove_file(work / "node1/DORINFO1.DEF");
    if (!dorinfo.empty()) write_file(work / "node1/DORINFO1.DEF", dorinfo);
    int status = -1;
    shell_output("cd " + shell_quote(work.path()) + " && HOME=" + shell_quote(work / "home") + " " +
                     quilmar_exe() + " node1 doors </dev/null >/dev/null 2>&1",
                 &status);
    return status;
  };
  EXPECT_EQ(sound_of(""), 1);
  const ReportTones& chirp = path_error_chirp();
  expect_tones(wav_samples(read_file(work / "sound.wav")), chirp.frequencies_hz,
               chirp.length_tick_32nds, wine_end_cut_samples);
  EXPECT_EQ(sound_of(eleven_line_dorinfo()), 62);
  const ReportTones& siren = error_report_siren();
  expect_tones(wav_samples(read_file(work / "sound.wav")), siren.frequencies_hz,
               siren.length_tick_32nds, wine_end_cut_samples);
}

}  // namespace
}  // namespace quilmar::testing

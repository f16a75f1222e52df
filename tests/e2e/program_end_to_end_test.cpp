#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <functional>
#include <tuple>

#include "e2e/end_to_end.h"
#include "e2e/screen_expectations.h"
#include "e2e/tmux_session.h"
#include "host/terminal_and_card_hosts/cp437.h"
#include "support/drop_files.h"
#include "support/strict_reader.h"
#include "support/temp_dir.h"
#include "support/title_screen_layout.h"

extern char** environ;

namespace quilmar::testing {
namespace {

const std::string twelve_lines = published_dorinfo();
const std::string eleven_lines = eleven_line_dorinfo();
const std::string expected_door_sys = published_door_sys();

// Script lines that fill the terminal with text without scrolling it.
std::string fill_terminal(int rows, int columns) {
  return "i=1; while [ $i -lt " + std::to_string(rows) + " ]; do printf '%0" +
         std::to_string(columns) + "d\\n' $i; i=$((i+1)); done\n";
}

TEST(ProgramOnTerminal, ASuccessfulRunOnTerminalsOfEverySize) {
  struct Case {
    int rows;
    int columns;
  };
  for (const Case c : {Case{25, 80}, Case{24, 80}, Case{40, 120}}) {
    const std::string size = std::to_string(c.columns) + "x" + std::to_string(c.rows);
    TempDir work;
    write_file(work / "DORINFO1.DEF", twelve_lines);
    write_file(work / "DOOR.SYS", std::string(4000, 'o'));
    TmuxSession session(
        fill_terminal(c.rows, c.columns) + run_and_record(quilmar_command(), work.path()), "",
        c.rows, c.columns);
    ASSERT_TRUE(session.wait_for("status")) << size;
    EXPECT_EQ(trimmed(session.file("status")), "0") << size;
    EXPECT_EQ(read_file(work / "DOOR.SYS"), expected_door_sys) << size;
    expect_strict_reader_accepts(read_file(work / "DOOR.SYS"), published_dorinfo_lines()[10]);
    // Nothing stale anywhere, and the model's cells where they fit.
    expect_screen(session, true, completion_message(), c.rows, c.columns);
    // The prompt's row: the one below the frame.
    EXPECT_EQ(session.cursor(), std::make_pair(23, 1)) << size;
    EXPECT_EQ(session.history_size(), 0) << size << ": the screen scrolled";
    EXPECT_EQ(session.file("stty.before"), session.file("stty.after")) << size;
  }
}

// On a terminal shorter than the frame, the prompt's row is a new one: the terminal scrolls once,
// and what shows above it is the model's rows 2 to 20, clipped to the terminal's width.
TEST(ProgramOnTerminal, OnASmallTerminalThePromptGetsAClearRow) {
  TempDir work;
  write_file(work / "DORINFO1.DEF", twelve_lines);
  TmuxSession session(run_and_record(quilmar_command(), work.path()), "", 20, 60);
  ASSERT_TRUE(session.wait_for("status"));
  EXPECT_EQ(trimmed(session.file("status")), "0");
  EXPECT_EQ(session.history_size(), 1) << "one scroll, at the end";
  EXPECT_EQ(session.cursor(), std::make_pair(20, 1));
  const TerminalScreen screen = session.screen();
  int differences = 0;
  for (int row = 1; row <= 20; ++row) {
    for (int column = 1; column <= 60; ++column) {
      const TerminalCell& cell =
          screen[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
      ExpectedCell expected{' ', 0};
      int background = -1;
      if (row < 20) {
        expected = expected_cell(row + 1, column, true, completion_message());
        background = (expected.attribute >> 4) & 0x07;
      }
      if ((cell.glyph != glyph(expected.character) || cell.background != background) &&
          ++differences <= 5) {
        ADD_FAILURE() << "at " << row << "," << column << ": '" << cell.glyph << "' on "
                      << cell.background;
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

TEST(ProgramOnTerminal, NoColorSendsNoColours) {
  TempDir work;
  write_file(work / "DORINFO1.DEF", twelve_lines);
  TmuxSession session(run_and_record(quilmar_command() + " . .", work.path()) +
                          "tmux -S \"$T/tmux.socket\" capture-pane -p -e -t 0 > \"$T/pane\"\n",
                      "export NO_COLOR=1");
  ASSERT_TRUE(session.wait_for("pane"));
  EXPECT_EQ(trimmed(session.file("status")), "0");
  expect_screen(session, false, completion_message(false));
  // Not one colour sequence: only resets (and bold for bright text, which the title lacks).
  const std::string pane = session.file("pane");
  for (const char* colour : {"[3", "[4", ";3", ";4", "[9", ";9"}) {
    EXPECT_EQ(pane.find(std::string("\x1b") + colour), std::string::npos) << colour;
  }
  EXPECT_EQ(session.history_size(), 0);
}

TEST(ProgramOnTerminal, WithoutCursorAddressingTheScreenIsAPlainTextLog) {
  for (const char* setting : {"export TERM=dumb", "unset TERM"}) {
    TempDir work;
    write_file(work / "DORINFO1.DEF", twelve_lines);
    TmuxSession session(run_and_record(quilmar_command() + " . . 2>/dev/null", work.path()),
                        setting);
    ASSERT_TRUE(session.wait_for("status")) << setting;
    EXPECT_EQ(trimmed(session.file("status")), "0") << setting;
    std::string shown;
    for (const std::string& row : session.text()) shown += trimmed(row) + "\n";
    EXPECT_EQ(trimmed(shown), trimmed(expected_log(completion_message(false), true))) << setting;
  }
}

TEST(ProgramOnTerminal, TheErrorTrapReportsOverTheTitleAndAKeyAfterTheSirenEndsIt) {
  TempDir work;
  write_file(work / "DORINFO1.DEF", eleven_lines);
  write_file(work / "DOOR.SYS", "old");
  TmuxSession session(run_and_record(quilmar_command() + " 2>\"$T/stderr\"", work.path()));
  ASSERT_TRUE(session.wait_for_text("Error 62"));
  // A key typed during the siren would not end the wait: this one comes once the wait has begun.
  ASSERT_TRUE(wait_for_the_key_wait(session));
  session.send_keys("q");
  // The wait would last 3 s more; the key ends it at once.
  EXPECT_TRUE(session.wait_for("status", 1500)) << "the key did not end the wait";
  ASSERT_TRUE(session.wait_for("status"));
  EXPECT_EQ(trimmed(session.file("status")), "62");
  EXPECT_EQ(read_file(work / "DOOR.SYS"), "old");
  expect_screen(session, true, trap_report(62, "Error 62: Input Past End of File"));
  EXPECT_EQ(session.cursor(), std::make_pair(23, 1));
  EXPECT_EQ(session.file("stty.before"), session.file("stty.after"));
  EXPECT_EQ(session.file("stderr"),
            "quilmar: error 62 (Input Past End of File): " + work / "DORINFO1.DEF" + "\n");
}

TEST(ProgramOnTerminal, AOneWordCommandLineIsErrorFive) {
  TempDir work;
  TmuxSession session(run_and_record(quilmar_command() + " node1", work.path()));
  ASSERT_TRUE(session.wait_for_text("Error 5: Illegal Function Call"));
  EXPECT_TRUE(session.wait_for_text("about error  5 "));
  ASSERT_TRUE(session.wait_for("status"));
  EXPECT_EQ(trimmed(session.file("status")), "5");
}

TEST(ProgramOnTerminal, ThePathErrorReportAndAKeyEndingItsWait) {
  TempDir work;
  ::mkdir((work / "node1").c_str(), 0755);
  TmuxSession session(run_and_record(quilmar_command() + " node1 doors 2>/dev/null", work.path()));
  ASSERT_TRUE(session.wait_for_text("Error in Dorinfo1.def pathname"));
  ASSERT_TRUE(wait_for_the_key_wait(session));  // past the chirp
  session.send_keys("q");
  EXPECT_TRUE(session.wait_for("status", 1500)) << "the key did not end the wait";
  ASSERT_TRUE(session.wait_for("status"));
  EXPECT_EQ(trimmed(session.file("status")), "1");
  // The second line covers the caption to its end: nothing of it shows.
  expect_screen(session, true, path_error_report());
  EXPECT_TRUE(directory_names(work / "node1").empty());
}

TEST(ProgramOnTerminal, AStopAndAContinueRepaintTheWholeScreen) {
  TempDir work;
  write_file(work / "DORINFO1.DEF", eleven_lines);
  TmuxSession session(run_and_record(quilmar_command(), work.path()));
  ASSERT_TRUE(session.wait_for_text("Error 62"));
  ASSERT_TRUE(wait_for_the_key_wait(session));
  const std::string pid = session.quilmar_pid();
  ASSERT_FALSE(pid.empty());
  ASSERT_EQ(::kill(std::stoi(pid), SIGTSTP), 0);
  // Handed back while stopped: the terminal's mode as before the run, the attributes reset (the
  // cleared rows are in the terminal's own colours), the cursor below the frame. The mode is
  // put back first; the pane shows the rest once tmux has read it.
  const auto terminal_mode = [&] {
    return shell_output("stty -a < " + shell_quote(session.tty()));
  };
  wait_until([&] { return terminal_mode() == session.file("stty.before"); }, 5000);
  EXPECT_EQ(terminal_mode(), session.file("stty.before"));
  const auto handed_back = [&] {
    const TerminalScreen screen = session.screen();
    bool cleared = true;
    for (int row = 23; row <= 25; ++row) {
      cleared = cleared && screen[static_cast<std::size_t>(row - 1)][0].background == -1 &&
                screen[static_cast<std::size_t>(row - 1)][79].background == -1;
    }
    return cleared && session.cursor() == std::make_pair(23, 1);
  };
  wait_until(handed_back, 5000);
  EXPECT_EQ(session.cursor(), std::make_pair(23, 1));
  const TerminalScreen stopped = session.screen();
  for (int row = 23; row <= 25; ++row) {
    EXPECT_EQ(stopped[static_cast<std::size_t>(row - 1)][0].background, -1) << row;
    EXPECT_EQ(stopped[static_cast<std::size_t>(row - 1)][79].background, -1) << row;
  }
  // While it is stopped, something else writes all over the terminal.
  shell_output("printf '\\033[2J\\033[5;5Hscribbled over' > " + shell_quote(session.tty()));
  EXPECT_TRUE(session.wait_for_text("scribbled over", 2000));
  ASSERT_EQ(::kill(std::stoi(pid), SIGCONT), 0);
  const Overlay report = trap_report(62, "Error 62: Input Past End of File");
  wait_until([&] { return screen_shows(session, true, report, 25, 80, false); }, 5000);
  expect_screen(session, true, report, 25, 80, false);
  session.send_keys("q");
  ASSERT_TRUE(session.wait_for("status"));
  EXPECT_EQ(trimmed(session.file("status")), "62");
}

// Redirected, the output is a log of the final screen, in the locale's character set.
struct LogCase {
  const char* what;
  std::string dorinfo;  // "-": none, and a node directory without one
  std::string arguments;
  int status;
  Overlay overlay;
};

void PrintTo(const LogCase& c, std::ostream* out) {
  *out << c.what;
}

class TheLog : public ::testing::TestWithParam<std::tuple<LogCase, bool>> {};

TEST_P(TheLog, IsTheFinalScreenAsText) {
  const auto& [c, utf8] = GetParam();
  TempDir work;
  ::mkdir((work / "node1").c_str(), 0755);
  if (c.dorinfo != "-") write_file(work / "DORINFO1.DEF", c.dorinfo);
  const std::string locale = utf8 ? "LC_ALL=C.UTF-8" : "LC_ALL=C";
  const RedirectedRun run =
      run_redirected(c.arguments + " 2>/dev/null", work.path(), locale + " QUILMAR_SOUND=off");
  EXPECT_EQ(run.status, c.status) << c.what;
  EXPECT_EQ(run.output, expected_log(c.overlay, utf8)) << c.what << " in " << locale;
}

const LogCase log_cases[] = {
    {"a success", twelve_lines, "", 0, completion_message(false)},
    {"a trap", eleven_lines, "", 62, trap_report(62, "Error 62: Input Past End of File", false)},
    {"a path error", "-", "node1 node1", 1, path_error_report(false)},
};

INSTANTIATE_TEST_SUITE_P(ProgramRedirected, TheLog,
                         ::testing::Combine(::testing::ValuesIn(log_cases), ::testing::Bool()),
                         [](const auto& info) {
                           return test_name_of(std::get<0>(info.param).what) +
                                  (std::get<1>(info.param) ? "InUtf8" : "InTheCLocale");
                         });

TEST(ProgramRedirected, ASignalDuringAWaitStillWritesTheLog) {
  TempDir work;
  write_file(work / "DORINFO1.DEF", eleven_lines);
  const std::string log = work / "log";
  std::vector<std::string> words = {
      "/bin/sh", "-c",
      "cd " + shell_quote(work.path()) + " && exec env LC_ALL=C.UTF-8 QUILMAR_SOUND=off " +
          quilmar_command() + " </dev/null >" + shell_quote(log) + " 2>/dev/null"};
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  pid_t quilmar = -1;
  ASSERT_EQ(posix_spawn(&quilmar, "/bin/sh", nullptr, nullptr, arguments.data(), environ), 0);
  // Its siren is silent, but it still sleeps tone by tone; the wait after it is one long sleep.
  EXPECT_TRUE(wait_for_a_sleep_of(quilmar, 300)) << "quilmar never began its wait";
  ASSERT_EQ(::kill(quilmar, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(quilmar, &status, 0), quilmar);
  // As a shell would give it.
  EXPECT_EQ(WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status), 128 + SIGTERM);
  EXPECT_EQ(read_file(log),
            expected_log(trap_report(62, "Error 62: Input Past End of File", false), true));
}

// Line 3 holds the data bits and line 20 reads a Y/N graphics line; nothing else moves.
TEST(ProgramRedirected, DataBitsAndGraphicsAsDoorsReadThem) {
  struct Case {
    const char* connection;  // DORINFO1.DEF line 5
    const char* graphics;    // line 10
    const char* data_bits;   // DOOR.SYS line 3
    const char* mode;        // line 20
  };
  const Case cases[] = {
      {"2400 BAUD,N,8,1", "1", "8", "GR"},    {"2400 BAUD,E,7,1", "N", "7", "NG"},
      {"14400 BAUD-R,E,7,1", "0", "7", "NG"}, {"57600", "Y", "8", "GR"},
      {"2400 BAUD,N,", "", "8", "GR"},        {"2400 BAUD", "n", "8", "NG"},
  };
  for (const Case& c : cases) {
    TempDir work;
    write_file(work / "DORINFO1.DEF", dorinfo_with({{5, c.connection}, {10, c.graphics}}));
    ASSERT_EQ(run_redirected("", work.path(), "QUILMAR_SOUND=off").status, 0) << c.connection;
    std::vector<std::string> expected = published_door_sys_lines();
    expected[1] = std::string(c.connection).substr(0, std::string(c.connection).find(' '));
    expected[2] = c.data_bits;
    expected[19] = c.mode;
    EXPECT_EQ(read_file(work / "DOOR.SYS"), joined_lines(expected)) << c.connection;
    expect_strict_reader_accepts(read_file(work / "DOOR.SYS"));
  }
}

}  // namespace
}  // namespace quilmar::testing

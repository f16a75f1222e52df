#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "e2e/end_to_end.h"
#include "e2e/tmux_session.h"
#include "screen/title_banner.h"
#include "services/dos/cp437.h"
#include "support/drop_files.h"
#include "support/strict_reader.h"
#include "support/temp_dir.h"
#include "support/title_screen_layout.h"

namespace quilmar::testing {
namespace {

const std::string twelve_lines = published_dorinfo();
const std::string eleven_lines = eleven_line_dorinfo();
const std::string expected_door_sys = published_door_sys();

std::string utf8_glyph(unsigned char byte) {
  std::string glyph;
  append_cp437_glyph(glyph, byte, true);
  return glyph;
}

// Compares the whole pane with the title screen and whatever `overlay` puts over it.
template <typename Overlay>
void expect_screen(TmuxSession& session, bool colour, Overlay overlay) {
  const TerminalScreen screen = session.screen();
  int differences = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ExpectedCell expected = expected_title_cell(row, column, colour);
      overlay(row, column, expected);
      const TerminalCell& cell =
          screen[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
      const int foreground = expected.attribute & 0x0F;
      const int background = (expected.attribute >> 4) & 0x07;
      const bool same = cell.glyph == utf8_glyph(expected.character) &&
                        (expected.character == ' ' || cell.foreground == foreground) &&
                        cell.background == background;
      if (!same && ++differences <= 5) {
        ADD_FAILURE() << "at " << row << "," << column << ": '" << cell.glyph << "' "
                      << cell.foreground << "/" << cell.background << ", expected '"
                      << utf8_glyph(expected.character) << "' " << foreground << "/" << background;
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

auto completion_message(bool colour) {
  return [colour](int row, int column, ExpectedCell& cell) {
    const std::string message = "     Door.Sys Successfully Created     ";
    if (row == 19 && column >= 20 && column <= 58) {
      cell = {static_cast<unsigned char>(message[static_cast<std::size_t>(column - 20)]),
              static_cast<unsigned char>(colour ? 0x1E : 0x07)};
    }
  };
}

// Puts `text` over the screen at (row, column) in the colours the reports use.
auto text_at(int text_row, int text_column, std::string text, bool colour = true) {
  return [=](int row, int column, ExpectedCell& cell) {
    if (row == text_row && column >= text_column &&
        column < text_column + static_cast<int>(text.size())) {
      cell = {static_cast<unsigned char>(text[static_cast<std::size_t>(column - text_column)]),
              static_cast<unsigned char>(colour ? 0x1E : 0x07)};
    }
  };
}

TEST(ProgramOnTerminal, ASuccessfulRunInColour) {
  TempDir work;
  write_file(work / "DORINFO1.DEF", twelve_lines);
  write_file(work / "DOOR.SYS", std::string(4000, 'o'));
  TmuxSession session("printf 'old text\\n'\n" + run_and_record(quilmar_command(), work.path()));
  ASSERT_TRUE(session.wait_for("status"));
  EXPECT_EQ(trimmed(session.file("status")), "0");
  EXPECT_EQ(read_file(work / "DOOR.SYS"), expected_door_sys);
  expect_strict_reader_accepts(read_file(work / "DOOR.SYS"), "50");
  expect_screen(session, true, completion_message(true));
  EXPECT_EQ(session.cursor(), std::make_pair(20, 1));
  EXPECT_EQ(session.history_size(), 0) << "the screen scrolled";
  EXPECT_EQ(session.file("stty.before"), session.file("stty.after"));
}

TEST(ProgramOnTerminal, NoColorGivesTheMonochromeScreen) {
  TempDir work;
  write_file(work / "DORINFO1.DEF", twelve_lines);
  TmuxSession session(run_and_record(quilmar_command() + " . .", work.path()), "export NO_COLOR=1");
  ASSERT_TRUE(session.wait_for("status"));
  EXPECT_EQ(trimmed(session.file("status")), "0");
  expect_strict_reader_accepts(read_file(work / "DOOR.SYS"), "50");
  expect_screen(session, false, completion_message(false));
  EXPECT_EQ(session.history_size(), 0);
}

TEST(ProgramOnTerminal, TheErrorTrapReportsOverTheTitleAndAKeyAfterTheSirenEndsIt) {
  TempDir work;
  write_file(work / "DORINFO1.DEF", eleven_lines);
  write_file(work / "DOOR.SYS", "old");
  TmuxSession session(run_and_record(quilmar_command(), work.path()));
  ASSERT_TRUE(session.wait_for_text("Error 62"));
  // The siren takes 31 ticks (1.7 s); a key typed during it would not end the wait.
  std::this_thread::sleep_for(std::chrono::milliseconds(2200));
  session.send_keys("q");
  // The wait would last 3 s more; the key ends it at once.
  EXPECT_TRUE(session.wait_for("status", 1500)) << "the key did not end the wait";
  ASSERT_TRUE(session.wait_for("status"));
  EXPECT_EQ(trimmed(session.file("status")), "62");
  EXPECT_EQ(read_file(work / "DOOR.SYS"), "old");
  const auto report = [](int row, int column, ExpectedCell& cell) {
    text_at(18, 18, "Error 62: Input Past End of File")(row, column, cell);
    text_at(19, 18, "Communicate to author or SysOp about error  62 ")(row, column, cell);
  };
  expect_screen(session, true, report);
  EXPECT_EQ(session.cursor(), std::make_pair(20, 1));
  EXPECT_EQ(session.file("stty.before"), session.file("stty.after"));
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
  TmuxSession session(run_and_record(quilmar_command() + " node1 doors", work.path()));
  ASSERT_TRUE(session.wait_for_text("Error in Dorinfo1.def pathname"));
  std::this_thread::sleep_for(std::chrono::milliseconds(1400));  // past the 1 s chirp
  session.send_keys("q");
  EXPECT_TRUE(session.wait_for("status", 1500)) << "the key did not end the wait";
  ASSERT_TRUE(session.wait_for("status"));
  EXPECT_EQ(trimmed(session.file("status")), "1");
  const auto report = [](int row, int column, ExpectedCell& cell) {
    text_at(18, 18, "Error in Dorinfo1.def pathname")(row, column, cell);
    text_at(19, 18, "Check command line paths               ")(row, column, cell);
  };
  expect_screen(session, true, report);  // the caption's last five characters still show
  std::string remnant;
  for (int column = 52; column <= 56; ++column) {
    remnant += session.screen()[18][static_cast<std::size_t>(column - 1)].glyph;
  }
  EXPECT_EQ(remnant, "r.Sys");
  EXPECT_TRUE(directory_names(work / "node1").empty());
}

TEST(ProgramRedirected, ASuccessfulRunPrintsItsTextOnly) {
  TempDir work;
  write_file(work / "DORINFO1.DEF", twelve_lines);
  const RedirectedRun run = run_redirected("", work.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
  // The banner's seven rows come first, as printed.
  std::string banner;
  for (const Text& row : title_banner()) banner += row + "\r\n";
  EXPECT_EQ(run.output.substr(0, banner.size()), banner);
  EXPECT_EQ(run.output.substr(0, 6), "\xDC\xB1\xB1\xB1\xB1\xDC");  // the Q's top
  EXPECT_NE(run.output.find("   Doors File Conversion Program for Brakenfold Doors Programs\r\n"),
            std::string::npos);
  const std::string ending =
      "Converting Dorinfo1.Def to Door.Sys\r\n"
      "   Dorinfo1.Def Successfully Created   \r\n";
  EXPECT_EQ(run.output.substr(run.output.size() - ending.size()), ending);
  EXPECT_EQ(read_file(work / "DOOR.SYS"), expected_door_sys);
  expect_strict_reader_accepts(read_file(work / "DOOR.SYS"), "50");
}

TEST(ProgramRedirected, TheTrapsTextAndStatus) {
  TempDir work;
  write_file(work / "DORINFO1.DEF", eleven_lines);
  const RedirectedRun run = run_redirected("", work.path());
  EXPECT_EQ(run.status, 62);
  const std::string ending =
      "Error 62: Input Past End of File\r\nCommunicate to author or SysOp about error  62 \r\n";
  ASSERT_GE(run.output.size(), ending.size());
  EXPECT_EQ(run.output.substr(run.output.size() - ending.size()), ending);
  EXPECT_FALSE(file_exists(work / "DOOR.SYS"));
}

TEST(ProgramRedirected, ThePathErrorsTextAndStatus) {
  TempDir work;
  ::mkdir((work / "node1").c_str(), 0755);
  const RedirectedRun run = run_redirected("node1 node1", work.path());
  EXPECT_EQ(run.status, 1);
  const std::string ending =
      "Error in Dorinfo1.def pathname\r\nCheck command line paths          \r\n";
  ASSERT_GE(run.output.size(), ending.size());
  EXPECT_EQ(run.output.substr(run.output.size() - ending.size()), ending);
}

}  // namespace
}  // namespace quilmar::testing

// QUILMAR.EXE under DOSBox against the Linux build, case by case: one DOSBox session runs every
// case of the table one after another, then each case is checked as a test of its own: the
// status, DOOR.SYS byte for byte, nothing left behind, the old DOOR.SYS whole after a failure,
// and the screen's cells and colours (read from video memory by SCRDUMP.EXE).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

#include "dos/dosbox_session.h"
#include "dos/emulator_run.h"
#include "e2e/end_to_end.h"
#include "e2e/screen_expectations.h"
#include "e2e/tmux_session.h"
#include "errors/message_table.h"
#include "support/drop_files.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

// What a case leaves on the screen over the title.
enum class Report { completion, trap, path_error, none };

struct DosCase {
  const char* name;
  // Files made in the case's directory before the run (paths with "/", "" content allowed);
  // a name ending in "/" is a directory.
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> read_only;  // of those files
  std::string arguments;               // the command tail after the program's name
  std::vector<std::string> settings;   // NAME=VALUE
  int status;
  Report report;
  bool colour = true;
  // A conversion's DOOR.SYS lines that differ from the published caller's record.
  std::vector<std::pair<int, std::string>> door_sys_changes = {};
  // DOS's own lines before the run and after it (NAME stands for the case's name).
  std::vector<std::string> before = {};
  std::vector<std::string> after = {};
};

std::string old_door_sys() {
  return "an old DOOR.SYS\r\n";
}

std::string long_path() {
  // Eleven-character names get a dot in their normal form: past 128 characters with the
  // working directory, within the command tail's 126.
  std::string path;
  for (int index = 0; index < 10; ++index) path += "ABCDEFGHIJK\\";
  return path;
}

// Lines 7 and 8 of 20,000 bytes: a name longer than a text.
std::string long_name_dorinfo() {
  return dorinfo_with({{7, std::string(20000, 'n')}, {8, std::string(20000, 'n')}});
}

std::string without_its_last_line(std::string lines) {
  lines.erase(lines.rfind("\r\n", lines.size() - 3) + 2);
  return lines;
}

const std::vector<DosCase>& cases() {
  static const std::vector<DosCase> table = {
      {"Sample",
       {{"DORINFO1.DEF", published_dorinfo()}, {"DOOR.SYS", old_door_sys()}},
       {},
       "",
       {},
       0,
       Report::completion},
      {"TwoDirectories",
       {{"NODE1/", ""}, {"NODE1/DORINFO1.DEF", published_dorinfo()}, {"DOORS/", ""}},
       {},
       "node1 doors",
       {},
       0,
       Report::completion},
      {"CarriageReturnsOnly",
       {{"DORINFO1.DEF", joined_lines(published_dorinfo_lines(), "\r")}},
       {},
       "",
       {},
       0,
       Report::completion},
      {"LineFeedsOnly",
       {{"DORINFO1.DEF", joined_lines(published_dorinfo_lines(), "\n")}},
       {},
       "",
       {},
       0,
       Report::completion},
      {"ElevenLines",
       {{"DORINFO1.DEF", eleven_line_dorinfo()}, {"DOOR.SYS", old_door_sys()}},
       {},
       "",
       {},
       62,
       Report::trap},
      {"EmptyDorinfo",
       {{"NODE1/", ""}, {"NODE1/DORINFO1.DEF", ""}},
       {},
       "NODE1 NODE1",
       {},
       1,
       Report::path_error},
      {"MissingDorinfo", {{"NODE1/", ""}}, {}, "NODE1 NODE1", {}, 1, Report::path_error},
      {"MissingDorinfoWithoutArguments",
       {{"DOOR.SYS", old_door_sys()}},
       {},
       "",
       {},
       53,
       Report::trap},
      {"NumberTooLarge",
       {{"DORINFO1.DEF", dorinfo_with({{12, "1E400"}})}},
       {},
       "",
       {},
       6,
       Report::trap},
      {"NumberOfTheWrongType",
       {{"DORINFO1.DEF", dorinfo_with({{12, "1.5%"}})}, {"DOOR.SYS", old_door_sys()}},
       {},
       "",
       {},
       13,
       Report::trap},
      {"MissingTarget",
       {{"DORINFO1.DEF", published_dorinfo()}},
       {},
       ". NOPE",
       {},
       76,
       Report::trap},
      {
          "OneWord",
          {{"DORINFO1.DEF", published_dorinfo()}},
          {},
          "NODE1",
          {},
          5,
          Report::trap,
      },
      {"NodeSetting",
       {{"DORINFO1.DEF", published_dorinfo()}},
       {},
       "",
       {"QUILMAR_NODE=7"},
       0,
       Report::completion,
       true,
       {{4, "7"}}},
      {"BadNodeSetting",
       {{"DORINFO1.DEF", published_dorinfo()}},
       {},
       "",
       {"QUILMAR_NODE=256"},
       5,
       Report::trap},
      {"DropFileSetting",
       {{"NODE1/", ""}, {"NODE1/DORINFO2.DEF", published_dorinfo()}},
       {},
       "NODE1 NODE1",
       {"QUILMAR_DORINFO=DORINFO2.DEF", "QUILMAR_PASSWORD=SECRET"},
       0,
       Report::completion,
       true,
       {{14, "SECRET"}}},
      {"NoColor",
       {{"DORINFO1.DEF", published_dorinfo()}},
       {},
       "",
       {"NO_COLOR=1"},
       0,
       Report::completion,
       false},
      {"PathTooLong",
       {{"NODE1/", ""}, {"NODE1/DORINFO1.DEF", published_dorinfo()}},
       {},
       "NODE1 " + long_path(),
       {},
       64,
       Report::trap},
      // The longest line a text holds, as the other hosts take it: held once, in a data segment
      // of 64 KiB.
      {"TheLongestLine",
       {{"DORINFO1.DEF", dorinfo_with({{9, std::string(32767, 't')}})},
        {"DOOR.SYS", old_door_sys()}},
       {},
       "",
       {},
       0,
       Report::completion,
       true,
       {{11, std::string(32767, 't')}}},
      // Lines 7 and 8 too long to join into the name: 5, as on every host, though the DOS heap
      // cannot hold them both; and after the whole record is read, so a file that ends before
      // line 12 is 62 all the same.
      {"NameTooLong",
       {{"DORINFO1.DEF", long_name_dorinfo()}, {"DOOR.SYS", old_door_sys()}},
       {},
       "",
       {},
       5,
       Report::trap},
      {"NameTooLongInElevenLines",
       {{"DORINFO1.DEF", without_its_last_line(long_name_dorinfo())}, {"DOOR.SYS", old_door_sys()}},
       {},
       "",
       {},
       62,
       Report::trap},
      // A BBS that shells out to the door's batch keeps most of conventional memory: LOADFIX
      // leaves 128 KiB (of DOSBox's 632 KiB), and MEM says how much there was.
      {"In128KiBOfMemory",
       {{"DORINFO1.DEF", published_dorinfo()}},
       {},
       "",
       {},
       0,
       Report::completion,
       true,
       {},
       {"loadfix -503", "mem > \\R\\NAME.MEM"},
       {"loadfix -f"}},
  };
  return table;
}

// What a run left: its status, the case directory's files, and the screen.
struct RunResult {
  int status = -1;
  std::map<std::string, std::string> files;
  std::string screen;  // DOS: 4000 bytes of cells and the cursor; Linux: the log
  std::string memory;  // DOS: what MEM said before the run, where a case asked
};

void make_case_files(const DosCase& c, const std::string& directory) {
  for (const auto& [name, content] : c.files) {
    if (name.back() == '/') {
      ::mkdir((directory + "/" + name).c_str(), 0755);
    } else {
      write_file(directory + "/" + name, content);
    }
  }
  for (const std::string& name : c.read_only) set_read_only(directory + "/" + name);
}

// Every file below `directory`, by its path from there.
void collect_files(const std::string& directory, const std::string& prefix,
                   std::map<std::string, std::string>& files) {
  for (const std::string& name : directory_names(directory)) {
    const std::string path = directory + "/" + name;
    struct stat status {};
    ::stat(path.c_str(), &status);
    if (S_ISDIR(status.st_mode)) {
      files[prefix + name + "/"] = "";
      collect_files(path, prefix + name + "/", files);
    } else {
      files[prefix + name] = read_file(path);
    }
  }
}

std::string case_directory_name(std::size_t index) {
  return "C" + std::to_string(index + 10);
}

// Every case under Linux: the reference.
std::vector<RunResult> run_on_linux() {
  std::vector<RunResult> results;
  for (const DosCase& c : cases()) {
    TempDir work;
    make_case_files(c, work.path());
    std::string settings = "LC_ALL=C.UTF-8 QUILMAR_SOUND=off";
    for (const std::string& setting : c.settings) settings += " " + setting;
    // The tail's words as the shell would hand them over, backslashes and all.
    std::string arguments;
    for (std::size_t start = 0; start < c.arguments.size();) {
      const std::size_t end = std::min(c.arguments.find(' ', start), c.arguments.size());
      if (end > start) arguments += " " + shell_quote(c.arguments.substr(start, end - start));
      start = end + 1;
    }
    const RedirectedRun run =
        run_redirected(arguments + " 2>/dev/null", work.path(), "env -u NO_COLOR " + settings);
    RunResult result;
    result.status = run.status;
    result.screen = run.output;
    collect_files(work.path(), "", result.files);
    results.push_back(result);
  }
  return results;
}

// Every case in one DOSBox session: RUN.BAT goes to each case's directory, sets the case's
// settings, runs QUILMAR.EXE, records the errorlevel and the screen, and clears the settings.
std::optional<std::vector<RunResult>> run_under_dosbox() {
  TempDir drive;
  for (const char* program : {"QUILMAR.EXE", "SCRDUMP.EXE"}) {
    write_file(drive / program, read_file(dos_build_directory() + "/" + program));
  }
  ::mkdir((drive / "R").c_str(), 0755);
  write_file(drive / "RC.BAT", errorlevel_recorder());
  std::string batch = "@echo off\n";
  for (std::size_t index = 0; index < cases().size(); ++index) {
    const DosCase& c = cases()[index];
    const std::string name = case_directory_name(index);
    ::mkdir((drive / name).c_str(), 0755);
    make_case_files(c, drive / name);
    batch += "cd \\" + name + "\n";
    for (const std::string& setting : c.settings) batch += "set " + setting + "\n";
    const auto named = [&](std::string line) {
      if (const std::size_t at = line.find("NAME"); at != std::string::npos)
        line.replace(at, 4, name);
      return line + "\n";
    };
    for (const std::string& line : c.before) batch += named(line);
    batch += "\\QUILMAR.EXE " + c.arguments + "\ncall \\RC.BAT " + name + "\n\\SCRDUMP.EXE \\R\\" +
             name + ".SCR\n";
    for (const std::string& line : c.after) batch += named(line);
    for (const std::string& setting : c.settings) {
      batch += "set " + setting.substr(0, setting.find('=') + 1) + "\n";
    }
    batch += "cd \\\n";
  }
  write_file(drive / "RUN.BAT", dos_lines(batch + "exit\n"));
  if (!run_dosbox_batch(drive.path(), 240)) return std::nullopt;
  std::vector<RunResult> results;
  for (std::size_t index = 0; index < cases().size(); ++index) {
    const std::string name = case_directory_name(index);
    RunResult result;
    const std::string recorded = drive / ("R/" + name + ".RC");
    if (file_exists(recorded)) result.status = std::atoi(read_file(recorded).c_str());
    const std::string screen = drive / ("R/" + name + ".SCR");
    if (file_exists(screen)) result.screen = read_file(screen);
    const std::string memory = drive / ("R/" + name + ".MEM");
    if (file_exists(memory)) result.memory = read_file(memory);
    collect_files(drive / name, "", result.files);
    results.push_back(result);
  }
  return results;
}

// The DOS screen as the log the Linux build writes of it: the rows without their trailing
// blanks, the blank rows at the end left out, in UTF-8.
std::string screen_as_log(const std::string& cells) {
  std::vector<std::string> rows;
  for (int row = 0; row < 25; ++row) {
    std::string characters;
    for (int column = 0; column < 80; ++column) {
      characters.push_back(cells[static_cast<std::size_t>((row * 80 + column) * 2)]);
    }
    characters.erase(characters.find_last_not_of(' ') + 1);
    std::string text;
    for (const char byte : characters) text += glyph(static_cast<unsigned char>(byte));
    rows.push_back(text);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string log;
  for (const std::string& row : rows) log += row + "\n";
  return log;
}

Overlay overlay_of(const DosCase& c) {
  switch (c.report) {
    case Report::completion:
      return completion_message(c.colour);
    case Report::trap:
      for (const ErrorMessage& message : error_messages) {
        if (code_number(message.code) == c.status) {
          return trap_report(c.status, std::string(message.text), c.colour);
        }
      }
      return trap_report(c.status, "", c.colour);
    case Report::path_error:
      return path_error_report(c.colour);
    case Report::none:
      break;
  }
  return nullptr;
}

// The help and version words answer on DOS as on every host (DOS users type QUILMAR /?), with
// the notes of DOS's own, and touch nothing.
TEST(DosBox, TheHelpAndVersionWords) {
  TempDir drive;
  write_file(drive / "QUILMAR.EXE", read_file(dos_build_directory() + "/QUILMAR.EXE"));
  ::mkdir((drive / "R").c_str(), 0755);
  write_file(drive / "RC.BAT", errorlevel_recorder());
  write_file(drive / "DORINFO1.DEF", published_dorinfo());
  const char* const words[] = {"/?", "-?", "-h", "--HELP", "--version", "-V"};
  std::string batch = "@echo off\n";
  for (std::size_t index = 0; index < std::size(words); ++index) {
    const std::string name = "W" + std::to_string(index);
    batch += "\\QUILMAR.EXE " + std::string(words[index]) + " > \\R\\" + name +
             ".OUT\ncall \\RC.BAT " + name + "\n";
  }
  write_file(drive / "RUN.BAT", dos_lines(batch + "exit\n"));
  ASSERT_TRUE(run_dosbox_batch(drive.path(), 60));
  for (std::size_t index = 0; index < std::size(words); ++index) {
    const std::string name = "R/W" + std::to_string(index);
    ASSERT_TRUE(file_exists(drive / (name + ".RC"))) << words[index];
    EXPECT_EQ(std::atoi(read_file(drive / (name + ".RC")).c_str()), 0) << words[index];
    const std::string output = read_file(drive / (name + ".OUT"));
    if (index < 4) {
      EXPECT_EQ(output.rfind("Usage: quilmar SOURCE-DIRECTORY TARGET-DIRECTORY\r\n", 0), 0u)
          << words[index] << ": " << output;
      EXPECT_NE(output.find("130 ended by Ctrl-C or Ctrl-Break."), std::string::npos);
      EXPECT_NE(output.find("See README.TXT."), std::string::npos);
      EXPECT_EQ(output.find("QUILMAR_DRIVE"), std::string::npos) << "no drive is mapped on DOS";
      EXPECT_EQ(lines_past_79_columns(output), std::vector<std::string>{}) << words[index];
    } else {
      EXPECT_EQ(output, "quilmar 1.0.0\r\n") << words[index];
    }
  }
  EXPECT_EQ(read_file(drive / "DORINFO1.DEF"), published_dorinfo());
  EXPECT_EQ(directory_names(drive.path()),
            (std::vector<std::string>{"DORINFO1.DEF", "QUILMAR.EXE", "R", "RC.BAT", "RUN.BAT"}));
}

// DOS before 3.0 (DOSBox's VER SET 2 11) is refused at the start with errorlevel 255, and
// nothing is touched.
TEST(DosBox, DosBeforeThreeIsRefused) {
  TempDir drive;
  write_file(drive / "QUILMAR.EXE", read_file(dos_build_directory() + "/QUILMAR.EXE"));
  ::mkdir((drive / "R").c_str(), 0755);
  write_file(drive / "RC.BAT", errorlevel_recorder());
  write_file(drive / "DORINFO1.DEF", published_dorinfo());
  write_file(drive / "RUN.BAT", dos_lines("@echo off\nver set 2 11\n\\QUILMAR.EXE > \\R\\V.OUT\n"
                                          "call \\RC.BAT V\nver set 5 0\nexit\n"));
  ASSERT_TRUE(run_dosbox_batch(drive.path(), 60));
  ASSERT_TRUE(file_exists(drive / "R/V.RC"));
  EXPECT_EQ(std::atoi(read_file(drive / "R/V.RC").c_str()), 255);
  EXPECT_EQ(read_file(drive / "R/V.OUT"), "quilmar needs DOS 3.0 or later.\r\n");
  EXPECT_EQ(directory_names(drive.path()),
            (std::vector<std::string>{"DORINFO1.DEF", "QUILMAR.EXE", "R", "RC.BAT", "RUN.BAT"}));
}

class DosRun : public ::testing::TestWithParam<std::size_t> {
 protected:
  static void SetUpTestSuite() {
    linux_results = run_on_linux();
    dos_results = run_under_dosbox();
  }

  static std::vector<RunResult> linux_results;
  static std::optional<std::vector<RunResult>> dos_results;
};

std::vector<RunResult> DosRun::linux_results;
std::optional<std::vector<RunResult>> DosRun::dos_results;

TEST_P(DosRun, AsTheLinuxBuild) {
  ASSERT_TRUE(dos_results.has_value()) << "the DOSBox session did not end";
  const DosCase& c = cases()[GetParam()];
  const RunResult& dos = (*dos_results)[GetParam()];
  const RunResult& reference = linux_results[GetParam()];
  EXPECT_EQ(reference.status, c.status) << "the Linux build";
  EXPECT_EQ(dos.status, reference.status);
  if (!c.before.empty()) {
    // DOSBox's MEM: "   128 Kb free conventional memory".
    const std::size_t kilobytes = dos.memory.find("Kb free conventional");
    ASSERT_NE(kilobytes, std::string::npos) << dos.memory;
    EXPECT_LE(std::stoi(dos.memory.substr(0, kilobytes)), 128) << dos.memory;
  }
  // DOOR.SYS byte for byte, the old one whole after a failure, no temporary left behind.
  EXPECT_EQ(dos.files, reference.files);
  for (const auto& [name, content] : c.files) {
    if (c.status != 0 && name.find("DOOR.SYS") != std::string::npos) {
      EXPECT_EQ(dos.files.at(name), content) << name;
    }
  }
  if (c.status == 0) {
    std::vector<std::string> lines = published_door_sys_lines();
    for (const auto& [number, text] : c.door_sys_changes) {
      lines[static_cast<std::size_t>(number - 1)] = text;
    }
    const std::string target = c.arguments.empty() ? "DOOR.SYS" : "DOORS/DOOR.SYS";
    const std::string written = dos.files.count("DOOR.SYS")         ? "DOOR.SYS"
                                : dos.files.count("NODE1/DOOR.SYS") ? "NODE1/DOOR.SYS"
                                                                    : target;
    ASSERT_EQ(dos.files.count(written), 1u) << "no DOOR.SYS";
    EXPECT_EQ(dos.files.at(written), joined_lines(lines));
  }
  // The screen: its characters as the Linux build's log of it, its colours as the title screen
  // and the report have them, the rows below the frame blank in DOS's own colours, and the
  // cursor on the first of them.
  ASSERT_EQ(dos.screen.size(), 4002u) << "no screen recorded";
  EXPECT_EQ(screen_as_log(dos.screen), reference.screen);
  const Overlay overlay = overlay_of(c);
  int differences = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const std::size_t at = static_cast<std::size_t>(((row - 1) * 80 + (column - 1)) * 2);
      const ExpectedCell expected =
          row <= 22 ? expected_cell(row, column, c.colour, overlay) : ExpectedCell{' ', 0x07};
      const auto character = static_cast<unsigned char>(dos.screen[at]);
      const auto attribute = static_cast<unsigned char>(dos.screen[at + 1]);
      if ((character != expected.character || attribute != expected.attribute) &&
          ++differences <= 5) {
        ADD_FAILURE() << "at " << row << "," << column << ": " << int{character} << "/"
                      << int{attribute} << ", expected " << int{expected.character} << "/"
                      << int{expected.attribute};
      }
    }
  }
  EXPECT_EQ(differences, 0);
  EXPECT_EQ(int{dos.screen[4000]}, 22) << "the cursor's row";
  EXPECT_EQ(int{dos.screen[4001]}, 0) << "the cursor's column";
}

INSTANTIATE_TEST_SUITE_P(Cases, DosRun, ::testing::Range<std::size_t>(0, cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(cases()[info.param].name);
                         });

}  // namespace
}  // namespace quilmar::testing

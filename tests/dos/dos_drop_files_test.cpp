// The drop files QUILMAR.EXE writes besides DOOR.SYS (QUILMAR_WRITE), each run against the Linux
// build on the same DORINFO1.DEF: under DOSBox every file at once, over old ones, with bad
// settings and in 128 KiB of memory; on the CPU emulator a read-only CHAIN.TXT and a full disk
// half-way, a break at every moment of the run, the settings' error lines, and the heap.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "dos/dosbox_session.h"
#include "dos/emulator_run.h"
#include "e2e/end_to_end.h"
#include "e2e/tmux_session.h"
#include "support/drop_files.h"
#include "support/golden_layouts.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

// In the order they are written and put in place.
const char* const file_names[] = {"DOOR.SYS",     "DOOR32.SYS",  "CHAIN.TXT", "DOORFILE.SR",
                                  "CALLINFO.BBS", "SFDOORS.DAT", "TRIBBS.SYS"};

// Every name, in both letter cases, commas and blanks between them.
const std::string every_name =
    "QUILMAR_WRITE=door.sys,DOOR32.SYS CHAIN.TXT,doorfile.sr  CALLINFO.BBS, sfdoors.dat TRIBBS.SYS";

// A directory's files by their names in capitals, as DOS names them.
using Files = std::map<std::string, std::string>;

std::string in_capitals(std::string name) {
  for (char& letter : name)
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  return name;
}

Files files_in(const std::string& directory) {
  Files files;
  for (const std::string& name : directory_names(directory)) {
    files[in_capitals(name)] = read_file(directory + "/" + name);
  }
  return files;
}

std::string old_content(const std::string& name) {
  return "old " + name + "\r\n";
}

// DORINFO1.DEF, and each drop file with an old content of its own where asked.
Files drive_files(const std::string& dorinfo, bool old_files) {
  Files files{{"DORINFO1.DEF", dorinfo}};
  if (old_files) {
    for (const char* name : file_names) files[name] = old_content(name);
  }
  return files;
}

void make_files(const std::string& directory, const Files& files) {
  for (const auto& [name, content] : files) write_file(directory + "/" + name, content);
}

// A run's end: its status, the files it left, and its error line (LF-ended, the directory as
// C:\).
struct Outcome {
  int status = -1;
  Files files;
  std::string error_line;
};

// The Linux build in a directory of `files`, with NAME=VALUE settings.
Outcome on_linux(const Files& files, const std::vector<std::string>& settings,
                 const std::vector<std::string>& read_only = {}) {
  TempDir work;
  make_files(work.path(), files);
  for (const std::string& name : read_only) ::chmod((work / name).c_str(), 0444);
  std::string assignments = "env -u NO_COLOR LC_ALL=C.UTF-8";
  for (const std::string& setting : settings) {
    const std::size_t equals = setting.find('=');
    assignments += " " + setting.substr(0, equals + 1) + shell_quote(setting.substr(equals + 1));
  }
  const Streams run = run_with_streams("", work.path(), assignments);
  Outcome outcome{run.status, files_in(work.path()), run.errors};
  if (const std::size_t at = outcome.error_line.find(work.path() + "/"); at != std::string::npos) {
    outcome.error_line.replace(at, work.path().size() + 1, "C:\\");
  }
  return outcome;
}

// QUILMAR.EXE on the emulator in a drive of `files`, the error line to a file.
Outcome on_emulator(const Files& files, const std::vector<std::string>& settings,
                    std::vector<std::string> options, EmulatorRun* whole_run = nullptr) {
  TempDir drive;
  make_files(drive.path(), files);
  for (const std::string& setting : settings) {
    options.push_back("--env");
    options.push_back(setting);
  }
  options.push_back("--stderr-to-file");
  const EmulatorRun run = run_in_emulator(drive.path(), options);
  Outcome outcome{run.status, files_in(drive.path()), run.standard_error};
  if (outcome.error_line.size() >= 2 &&
      outcome.error_line.compare(outcome.error_line.size() - 2, 2, "\r\n") == 0) {
    outcome.error_line.replace(outcome.error_line.size() - 2, 2, "\n");
  }
  if (whole_run != nullptr) *whole_run = run;
  return outcome;
}

std::string golden_layout_of(const std::string& name, int door_sys_lines) {
  if (name == "DOOR.SYS") return door_sys_lines == 52 ? "door_sys_52" : "door_sys_31";
  std::string layout = name;
  std::replace(layout.begin(), layout.end(), '.', '_');
  std::transform(layout.begin(), layout.end(), layout.begin(),
                 [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
  return layout;
}

// The files a run with every name writes over a drive of old ones, in the table's order.
std::vector<std::string> every_file_written() {
  const Outcome reference = on_linux(drive_files(published_dorinfo(), true), {every_name});
  std::vector<std::string> written;
  for (const char* name : file_names) written.push_back(reference.files.at(name));
  return written;
}

const std::vector<std::string> bad_settings[] = {
    {"QUILMAR_WRITE=DOOR.SYS,USERINFO.DAT"},
    {"QUILMAR_WRITE=, ,"},
    {"QUILMAR_WRITE=CHAIN.TXT chain.txt"},
    {every_name, "QUILMAR_DOOR_SYS_LINES=40"},
    {"QUILMAR_WRITE=DOOR32.SYS", "QUILMAR_DOOR32_HANDLE=-1"},
    {"QUILMAR_DOOR32_HANDLE=2147483648"},
};

// The characters of the screen's cells, without their colours.
std::string screen_text(const EmulatorRun& run) {
  std::string characters;
  for (std::size_t at = 0; at < run.screen.size(); at += 2) characters.push_back(run.screen[at]);
  return characters;
}

std::string described(const std::vector<std::string>& settings) {
  std::string text;
  for (const std::string& setting : settings) text += (text.empty() ? "" : " ") + setting;
  return text;
}

// Under DOSBox, one session for every case: each in a directory of its own, its settings set
// and cleared again around the run, its errorlevel recorded.
TEST(DosBoxDropFiles, AsTheLinuxBuild) {
  struct Case {
    std::string name;
    std::vector<std::string> settings;
    bool old_files;
    int door_sys_lines = 31;  // of the golden DOOR.SYS, for a case that writes every file
    std::vector<std::string> before = {};  // DOS's own lines around the run
    std::vector<std::string> after = {};
  };
  std::vector<Case> cases = {
      {"every file, DOOR.SYS in 52 lines", {every_name, "QUILMAR_DOOR_SYS_LINES=52"}, false, 52},
      {"every file over old ones", {every_name}, true, 31},
      {"DOOR32.SYS with a handle over an old one",
       {"QUILMAR_WRITE=door32.sys", "QUILMAR_DOOR32_HANDLE=2147483647"},
       true,
       0},
      // A BBS that shells out to the door keeps most of conventional memory: LOADFIX leaves
      // 128 KiB of DOSBox's 632 KiB, and MEM says how much there was.
      {"every file in 128 KiB of memory",
       {every_name, "QUILMAR_DOOR_SYS_LINES=52"},
       true,
       52,
       {"loadfix -503", "mem > \\R\\NAME.MEM"},
       {"loadfix -f"}},
  };
  for (const std::vector<std::string>& settings : bad_settings) {
    cases.push_back({described(settings), settings, true, 0});
  }
  TempDir drive;
  write_file(drive / "QUILMAR.EXE", read_file(dos_build_directory() + "/QUILMAR.EXE"));
  ::mkdir((drive / "R").c_str(), 0755);
  write_file(drive / "RC.BAT", errorlevel_recorder());
  std::string batch = "@echo off\n";
  for (std::size_t index = 0; index < cases.size(); ++index) {
    const Case& c = cases[index];
    const std::string name = "F" + std::to_string(index + 10);
    ::mkdir((drive / name).c_str(), 0755);
    make_files(drive / name, drive_files(published_dorinfo(), c.old_files));
    batch += "cd \\" + name + "\n";
    for (const std::string& setting : c.settings) batch += "set " + setting + "\n";
    const auto named = [&](std::string line) {
      if (const std::size_t at = line.find("NAME"); at != std::string::npos)
        line.replace(at, 4, name);
      return line + "\n";
    };
    for (const std::string& line : c.before) batch += named(line);
    batch += "\\QUILMAR.EXE\ncall \\RC.BAT " + name + "\n";
    for (const std::string& line : c.after) batch += named(line);
    for (const std::string& setting : c.settings) {
      batch += "set " + setting.substr(0, setting.find('=') + 1) + "\n";
    }
    batch += "cd \\\n";
  }
  write_file(drive / "RUN.BAT", dos_lines(batch + "exit\n"));
  ASSERT_TRUE(run_dosbox_batch(drive.path(), 240)) << "the DOSBox session did not end";
  for (std::size_t index = 0; index < cases.size(); ++index) {
    const Case& c = cases[index];
    const std::string name = "F" + std::to_string(index + 10);
    const Files files = drive_files(published_dorinfo(), c.old_files);
    const Outcome reference = on_linux(files, c.settings);
    const std::string recorded = drive / ("R/" + name + ".RC");
    ASSERT_TRUE(file_exists(recorded)) << c.name;
    const int status = std::atoi(read_file(recorded).c_str());
    const Files left = files_in(drive / name);
    EXPECT_EQ(status, reference.status) << c.name;
    EXPECT_EQ(left, reference.files) << c.name;
    if (c.door_sys_lines != 0) {
      EXPECT_EQ(reference.status, 0) << c.name;
      for (const char* file : file_names) {
        ASSERT_EQ(left.count(file), 1u) << c.name << ": " << file;
        EXPECT_EQ(left.at(file),
                  golden_drop_file(golden_layout_of(file, c.door_sys_lines), "a remote caller"))
            << c.name << ": " << file;
      }
    }
    if (c.name.rfind("QUILMAR_", 0) == 0) {
      EXPECT_EQ(status, 5) << c.name;
      EXPECT_EQ(left, files) << c.name << ": nothing written";
    }
    if (!c.before.empty()) {
      // DOSBox's MEM: "   128 Kb free conventional memory".
      const std::string memory = read_file(drive / ("R/" + name + ".MEM"));
      const std::size_t kilobytes = memory.find("Kb free conventional");
      ASSERT_NE(kilobytes, std::string::npos) << memory;
      EXPECT_LE(std::stoi(memory.substr(0, kilobytes)), 128) << memory;
    }
  }
}

// A failure before the first file is put in place leaves every old file whole and no
// temporary: a read-only CHAIN.TXT (DOOR.SYS writable), and the disk full inside the third
// temporary and right after it. Status and error line as the Linux build's for the read-only
// file (whose failure names the file as on Linux); a full disk names the file whose temporary
// met it.
TEST(EmulatorDropFiles, AFailureHalfWayLeavesEveryOldFile) {
  const std::vector<std::string> written = every_file_written();
  const std::size_t first_two = written[0].size() + written[1].size();
  struct Case {
    const char* name;
    std::vector<std::string> options;
    int status;
    std::string error_line;  // "": the Linux build's
    const char* read_only = nullptr;
  };
  const Case cases[] = {
      {"a read-only CHAIN.TXT", {"--attribute", "CHAIN.TXT=21"}, 75, "", "CHAIN.TXT"},
      {"a full disk inside the third temporary",
       {"--disk-bytes-left", std::to_string(first_two + written[2].size() / 2)},
       61,
       "quilmar: error 61 (Disk Full): C:\\CHAIN.TXT\n"},
      {"a full disk after the third temporary",
       {"--disk-bytes-left", std::to_string(first_two + written[2].size())},
       61,
       "quilmar: error 61 (Disk Full): C:\\DOORFILE.SR\n"},
  };
  const Files old_files = drive_files(published_dorinfo(), true);
  for (const Case& c : cases) {
    EmulatorRun run;
    const Outcome on_dos = on_emulator(old_files, {every_name}, c.options, &run);
    EXPECT_EQ(on_dos.status, c.status) << c.name;
    if (c.read_only != nullptr) {
      const Outcome reference = on_linux(old_files, {every_name}, {c.read_only});
      EXPECT_EQ(reference.status, c.status) << c.name << ", on Linux";
      EXPECT_EQ(on_dos.error_line, reference.error_line) << c.name;
      EXPECT_EQ(run.attributes["CHAIN.TXT"], "21") << c.name;
    } else {
      EXPECT_EQ(on_dos.error_line, c.error_line) << c.name;
    }
    EXPECT_EQ(on_dos.files, old_files) << c.name << ": an old file changed, or a temporary left";
    for (const char* name : file_names) {
      EXPECT_FALSE(made_call(run, "4100", std::string("C:\\") + name)) << c.name << ": " << name;
    }
    EXPECT_FALSE(made_call(run, "5600")) << c.name << ": a file was put in place";
  }
}

// A Ctrl-C key or a Ctrl-Break at each millisecond of a run that writes every file over old
// ones: each file is its old content or its new one, whole, the new ones those put in place
// first; no temporary is left; 130 where the break ended the run, and then at least one file
// is still old (a break after the last look for one lets the run end with 0).
TEST(EmulatorDropFiles, ABreakAtEveryMomentOfARunThatWritesEveryFile) {
  const std::vector<std::string> written = every_file_written();
  const Files old_files = drive_files(published_dorinfo(), true);
  EmulatorRun whole;
  ASSERT_EQ(on_emulator(old_files, {every_name}, {}, &whole).status, 0);
  const long long run_ms = whole.exit_periods * 1000 / 1193180;
  ASSERT_GT(run_ms, 10);
  for (const char* option : {"--ctrl-c-at-ms", "--ctrl-break-at-ms"}) {
    int ended_by_break = 0;
    int runs = 0;
    int partly_replaced = 0;
    // A Ctrl-Break before the program's handler is in place is the BIOS's and DOS's.
    for (long long ms = option[7] == 'c' ? 0 : 2; ms < run_ms; ++ms, ++runs) {
      const std::string at = std::string(option) + " " + std::to_string(ms);
      EmulatorRun run;
      const Outcome outcome =
          on_emulator(old_files, {every_name}, {option, std::to_string(ms)}, &run);
      EXPECT_EQ(run.events_left, 0) << at;
      EXPECT_TRUE(run.vectors_restored) << at;
      ASSERT_EQ(outcome.files.size(), std::size(file_names) + 1) << at << ": a temporary left";
      std::size_t replaced = 0;
      for (std::size_t index = 0; index < std::size(file_names); ++index) {
        const std::string name = file_names[index];
        ASSERT_EQ(outcome.files.count(name), 1u) << at << ": " << name;
        const std::string& content = outcome.files.at(name);
        if (content == written[index]) {
          EXPECT_EQ(replaced, index) << at << ": " << name << " put in place out of turn";
          ++replaced;
        } else {
          EXPECT_EQ(content, old_content(name)) << at << ": " << name;
        }
      }
      if (outcome.status == 130) {
        ++ended_by_break;
        EXPECT_LT(replaced, std::size(file_names)) << at;
        if (replaced > 0) ++partly_replaced;
      } else {
        EXPECT_EQ(outcome.status, 0) << at;
        EXPECT_EQ(replaced, std::size(file_names)) << at;
      }
    }
    EXPECT_GT(ended_by_break, runs / 2) << option;
    std::cout << option << ": " << ended_by_break << " of " << runs << " runs ended with 130, "
              << partly_replaced << " of them between two files put in place\n";
  }
}

// The settings' bad values: 5 and the Linux build's error line, nothing written.
TEST(EmulatorDropFiles, BadSettingsAsOnLinux) {
  const Files old_files = drive_files(published_dorinfo(), true);
  for (const std::vector<std::string>& settings : bad_settings) {
    const Outcome reference = on_linux(old_files, settings);
    const Outcome on_dos = on_emulator(old_files, settings, {});
    EXPECT_EQ(reference.status, 5) << described(settings);
    EXPECT_EQ(on_dos.status, 5) << described(settings);
    EXPECT_EQ(on_dos.error_line, reference.error_line) << described(settings);
    EXPECT_EQ(on_dos.files, old_files) << described(settings);
  }
}

// The heap with every file: the published caller well inside it, the longest line a text holds,
// 32,767 bytes, on line 9 (the city, which every layout but DOORFILE.SR repeats) as the Linux
// build takes it, each file waiting to be put in place with no buffer of its own; and more
// than the heap holds beside that line (about 3,200 bytes fit): 14, Out of String Space, where
// the Linux build writes them, and every old file whole.
TEST(EmulatorDropFiles, TheHeapWithEveryFile) {
  struct Case {
    const char* name;
    std::size_t line_9_bytes;   // 0: the published caller's
    std::size_t line_11_bytes;  // 0: the published caller's
    int dos_status;             // -1: the Linux build's
  };
  const Case cases[] = {{"the published caller", 0, 0, -1},
                        {"a line 9 of 32,767 bytes", 32767, 0, -1},
                        {"a line 9 of 32,767 bytes and a line 11 of 4,000", 32767, 4000, 14}};
  const std::vector<std::string> settings = {every_name, "QUILMAR_DOOR_SYS_LINES=52"};
  for (const Case& c : cases) {
    std::vector<std::pair<int, std::string>> changes;
    if (c.line_9_bytes != 0) changes.push_back({9, std::string(c.line_9_bytes, 't')});
    if (c.line_11_bytes != 0) changes.push_back({11, std::string(c.line_11_bytes, 's')});
    const std::string dorinfo = dorinfo_with(changes);
    const Files files = drive_files(dorinfo, true);
    const Outcome reference = on_linux(files, settings);
    EmulatorRun run;
    const Outcome on_dos = on_emulator(files, settings, {"--key-at-ms", "2000"}, &run);
    std::cout << c.name << ": peak heap " << run.peak_heap << ", peak stack " << run.peak_stack
              << " bytes\n";
    EXPECT_EQ(reference.status, 0) << c.name;
    EXPECT_GT(run.peak_heap, static_cast<int>(c.line_9_bytes)) << c.name;
    if (c.dos_status < 0) {
      EXPECT_EQ(on_dos.status, reference.status) << c.name;
      EXPECT_EQ(on_dos.error_line, "") << c.name;
      EXPECT_TRUE(on_dos.files == reference.files) << c.name << ": the files differ";
    } else {
      EXPECT_EQ(on_dos.status, c.dos_status) << c.name;
      EXPECT_EQ(on_dos.error_line, "quilmar: error 14 (Out of String Space)\n") << c.name;
      EXPECT_TRUE(on_dos.files == files) << c.name << ": an old file changed, or a temporary left";
      EXPECT_NE(screen_text(run).find("Out of String Space"), std::string::npos) << c.name;
    }
  }
}

}  // namespace
}  // namespace quilmar::testing

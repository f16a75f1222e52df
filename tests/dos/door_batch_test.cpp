// The door batch files that README.TXT and README.txt (for COMMAND.COM under NTVDM) hand to
// DOS sysops, copied from the files and run as printed under DOSBox by a BBS on drive D:, with
// the door on drive C:. Whatever happens, the door starts only on a DOOR.SYS that this run of
// QUILMAR.EXE wrote, in its node's directory, and the BBS gets its drive and directory back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "dos/dosbox_session.h"
#include "dos/emulator_run.h"
#include "e2e/end_to_end.h"
#include "e2e/tmux_session.h"
#include "support/drop_files.h"
#include "support/strict_reader.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

struct Batch {
  const char* readme;  // under packaging/
  int occurrence;      // of the blocks that start with @ECHO OFF
  const char* name;    // on drive C:, in \DOORS
};

const Batch batches[] = {
    {"dos/README.TXT", 0, "DOOR.BAT"},
    {"windows/README.txt", 1, "NTVDM.BAT"},
};

struct Case {
  const char* what;
  std::string node;                 // the batch's argument
  std::string dorinfo;              // D:\BBS\NODEn\DORINFO1.DEF; none when empty
  bool door_directory;              // C:\DOORS\GAME\NODEn there, with the last caller's DOOR.SYS
  std::vector<std::string> before;  // the BBS's lines before it calls the batch
  std::vector<std::string> after;   // and after (NAME stands for the case's name)
  bool door_starts;
};

const std::string last_callers_door_sys = "the last caller's DOOR.SYS\r\n";

std::vector<Case> cases(int first_node) {
  const auto node = [&](int offset) { return std::to_string(first_node + offset); };
  const auto caller = [&](int offset) { return dorinfo_with({{7, "N" + node(offset)}}); };
  return {
      {"a conversion, the BBS on another drive", node(0), caller(0), true, {}, {}, true},
      {"a node's first call", node(1), caller(1), false, {}, {}, true},
      {"QUILMAR.EXE not on the PATH",
       node(2),
       caller(2),
       true,
       {"set PATH=Z:\\"},
       {"set PATH=Z:\\;C:\\TOOLS"},
       false},
      // LOADFIX leaves 116 KiB of DOSBox's 632, less than QUILMAR.EXE asks for.
      {"too little memory to load QUILMAR.EXE",
       node(3),
       caller(3),
       true,
       {"loadfix -516", "mem > C:\\R\\NAME.MEM"},
       {"loadfix -f"},
       false},
      {"a failing conversion", node(4), eleven_line_dorinfo(), true, {}, {}, false},
      {"no DORINFO1.DEF", node(5), "", true, {}, {}, false},
      {"no node number", "", caller(6), true, {}, {}, false},
  };
}

// The conventional memory a DOS program needs, as its MZ header asks: the load image and the
// minimum allocation, with the 256-byte PSP.
std::size_t needed_bytes(const std::string& program) {
  const auto word = [&](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(program[at])) |
           static_cast<std::size_t>(static_cast<unsigned char>(program[at + 1])) << 8;
  };
  const std::size_t last_page_bytes = word(2);
  const std::size_t image_bytes =
      word(4) * 512 - (last_page_bytes != 0 ? 512 - last_page_bytes : 0) - word(8) * 16;
  return image_bytes + word(10) * 16 + 256;
}

std::string dos_name(const Batch& batch, std::size_t index) {
  return std::string(1, batch.name[0]) + std::to_string(index);
}

TEST(DoorBatch, StartsTheDoorOnlyOnTheDoorSysThisRunWrote) {
  TempDir drive_c;
  TempDir drive_d;
  for (const char* directory : {"TOOLS", "DOORS", "DOORS/GAME", "R"}) {
    ::mkdir((drive_c / directory).c_str(), 0755);
  }
  for (const char* directory : {"BBS", "R"}) ::mkdir((drive_d / directory).c_str(), 0755);
  write_file(drive_c / "TOOLS/QUILMAR.EXE", read_file(dos_build_directory() + "/QUILMAR.EXE"));
  write_file(drive_c / "DOORS/GAME/GAME.EXE", read_file(dos_build_directory() + "/STANDIN.EXE"));
  write_file(drive_c / "RC.BAT", errorlevel_recorder());
  // The BBS: on D:\BBS, QUILMAR.EXE on its PATH. Before each call a program has left
  // ERRORLEVEL 0, as one does before a door; it is recorded, with what the BBS has afterwards.
  std::string bbs = "@echo off\nset QUILMAR_SOUND=OFF\nset PATH=Z:\\;C:\\TOOLS\nd:\ncd \\BBS\n";
  for (std::size_t b = 0; b < std::size(batches); ++b) {
    const Batch& batch = batches[b];
    const std::string text =
        indented_block(read_file(std::string(QUILMAR_SOURCE_DIR) + "/packaging/" + batch.readme),
                       "@ECHO OFF", batch.occurrence);
    ASSERT_NE(text, "") << batch.readme << " has no batch file";
    write_file(drive_c / ("DOORS/" + std::string(batch.name)), dos_lines(text));
    const std::vector<Case> table = cases(static_cast<int>(b) * 10 + 1);
    for (std::size_t index = 0; index < table.size(); ++index) {
      const Case& c = table[index];
      const std::string name = dos_name(batch, index);
      const std::string& node = c.node;  // without one, the batch's paths end in NODE
      if (!c.dorinfo.empty()) {
        ::mkdir((drive_d / ("BBS/NODE" + node)).c_str(), 0755);
        write_file(drive_d / ("BBS/NODE" + node + "/DORINFO1.DEF"), c.dorinfo);
      }
      if (c.door_directory) {
        ::mkdir((drive_c / ("DOORS/GAME/NODE" + node)).c_str(), 0755);
        write_file(drive_c / ("DOORS/GAME/NODE" + node + "/DOOR.SYS"), last_callers_door_sys);
      }
      const auto named = [&](std::string line) {
        if (const std::size_t at = line.find("NAME"); at != std::string::npos)
          line.replace(at, 4, name);
        return line + "\n";
      };
      bbs += "C:\\TOOLS\\QUILMAR.EXE --version > NUL\n";
      for (const std::string& line : c.before) bbs += named(line);
      bbs += "call C:\\RC.BAT " + name + "\n";
      bbs += "call C:\\DOORS\\" + std::string(batch.name) + " " + c.node + "\n";
      bbs += "cd > C:\\R\\" + name + ".CWD\nset > C:\\R\\" + name + ".ENV\n";
      for (const std::string& line : c.after) bbs += named(line);
      bbs += "d:\ncd \\BBS\n";
    }
  }
  write_file(drive_c / "RUN.BAT", dos_lines(bbs + "exit\n"));
  ASSERT_TRUE(run_dosbox_batch(drive_c.path(), 300, drive_d.path()))
      << "the DOSBox session did not end";

  for (std::size_t b = 0; b < std::size(batches); ++b) {
    const Batch& batch = batches[b];
    const std::vector<Case> table = cases(static_cast<int>(b) * 10 + 1);
    for (std::size_t index = 0; index < table.size(); ++index) {
      const Case& c = table[index];
      const std::string what = std::string(batch.readme) + ", " + c.what;
      const std::string name = dos_name(batch, index);
      const std::string node_directory = drive_c / ("DOORS/GAME/NODE" + c.node);
      // What the old batch trusted: ERRORLEVEL was 0 when the batch began.
      ASSERT_TRUE(file_exists(drive_d / ("R/" + name + ".RC"))) << what;
      EXPECT_EQ(std::atoi(read_file(drive_d / ("R/" + name + ".RC")).c_str()), 0) << what;
      if (!c.before.empty() && c.before[0].rfind("loadfix", 0) == 0) {
        // DOSBox's MEM: "   116 Kb free conventional memory", less than QUILMAR.EXE asks.
        const std::string memory = read_file(drive_c / ("R/" + name + ".MEM"));
        const std::size_t kilobytes = memory.find("Kb free conventional");
        ASSERT_NE(kilobytes, std::string::npos) << what << ": " << memory;
        EXPECT_LT(std::stoul(memory.substr(0, kilobytes)) * 1024,
                  needed_bytes(read_file(dos_build_directory() + "/QUILMAR.EXE")))
            << what;
      }
      const std::string seen = node_directory + "/SEEN.SYS";
      EXPECT_EQ(file_exists(seen), c.door_starts) << what;
      if (c.door_starts && file_exists(seen)) {
        // This run's DOOR.SYS, the node's caller on line 10, in the node's directory.
        EXPECT_EQ(read_file(seen), read_file(node_directory + "/DOOR.SYS")) << what;
        const std::vector<std::string> lines = door_sys_lines_of(read_file(seen));
        ASSERT_EQ(lines.size(), 31u) << what;
        EXPECT_EQ(lines[9], "N" + c.node + " CALLER") << what;
        EXPECT_EQ(lines[3], c.node) << what << ": QUILMAR_NODE";
      }
      if (!c.door_starts) {
        // The batch removed the last caller's DOOR.SYS: no door can take it for this one.
        if (!c.node.empty()) {
          EXPECT_FALSE(file_exists(node_directory + "/DOOR.SYS")) << what;
        }
      }
      // The door started nowhere else.
      for (const std::string& elsewhere :
           {drive_d / "BBS/SEEN.SYS", drive_d / "SEEN.SYS", drive_c / "SEEN.SYS",
            drive_c / "DOORS/SEEN.SYS", drive_c / "DOORS/GAME/SEEN.SYS"}) {
        EXPECT_FALSE(file_exists(elsewhere)) << what << ": " << elsewhere;
      }
      // The BBS's drive and directory, and its environment without QUILMAR_NODE.
      EXPECT_EQ(read_file(drive_c / ("R/" + name + ".CWD")), "D:\\BBS\r\n") << what;
      EXPECT_EQ(read_file(drive_c / ("R/" + name + ".ENV")).find("QUILMAR_NODE"), std::string::npos)
          << what;
    }
  }
}

}  // namespace
}  // namespace quilmar::testing

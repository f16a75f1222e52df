/*
 * Checks how the command tail becomes a source and a target directory, and which exit status
 * follows when a directory or DORINFO1.DEF is absent, empty or read-only. Two routes are used:
 * split runs resolve_paths by itself, while run_program_with runs the program with an argument
 * list and so also reaches the reader, the error screen and DOOR.SYS. Both leave their results in
 * shared state such as program, so a further run within one test needs reset_run_state first;
 * split does that itself.
 */
#include "paths/resolve_paths.h"

#include <gtest/gtest.h>

#include "app/process.h"
#include "app/program_state.h"
#include "errors/error_trap.h"
#include "services/dos/pc_timer.h"
#include "support/drop_files.h"
#include "support/program_fixture.h"
#include "support/report_tones.h"
#include "support/strict_reader.h"

namespace quilmar::testing {
namespace {

const std::string twelve_lines = published_dorinfo();

class ResolvePaths : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    // The drive's root is the test directory, so "\" stays inside it.
    map_drive('C', dir.path());
  }
  // resolve_paths alone for a command tail; returns the exit status.
  int split(const std::string& tail) {
    // The tables call this in a loop, and rows that fail expect both directories empty, so nothing
    // may carry over from the row before.
    reset_run_state();
    program.command_tail = tail;
    return run_program([] {
      set_error_trap(error_trap);
      resolve_paths();
      // Ending here keeps the reader out of the status: a file holding just byte 26 gives 0,
      // though reading it would fail.
      program_end();
    });
  }
};

TEST_F(ResolvePaths, SplitsTheCommandTail) {
  make_directory(dir / "NODE1");
  write_file(dir / "NODE1/DORINFO1.DEF", twelve_lines);
  write_file(dir / "DORINFO1.DEF", twelve_lines);
  struct Case {
    const char* tail;
    int status;
    const char* source;
    const char* target;
  };
  // The first run of blanks divides the tail, and later blanks stay in the target: "NODE1 DOORS
  // GAME" gives "DOORS GAME". A tab does not divide, so that row fails like plain "NODE1". The
  // source gains a backslash unless it already ends in one; a closing slash does not count, hence
  // "/NODE1/\".
  const Case cases[] = {
      {"", 0, "", ""},
      {"X", 0, "", ""},
      {"NODE1", 5, "", ""},
      {"NODE1\tDOORS", 5, "", ""},
      {"NODE1 DOORS", 0, "NODE1\\", "DOORS"},
      {"NODE1    DOORS", 0, "NODE1\\", "DOORS"},
      {"NODE1 DOORS   ", 0, "NODE1\\", "DOORS"},
      {"NODE1 ", 0, "NODE1\\", ""},
      {"NODE1\\ DOORS", 0, "NODE1\\", "DOORS"},
      {"\\ DOORS", 0, "\\", "DOORS"},
      {"NODE1 DOORS GAME", 0, "NODE1\\", "DOORS GAME"},
      {"/NODE1/ /DOORS/", 0, "/NODE1/\\", "/DOORS/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(split(c.tail), c.status) << "'" << c.tail << "'";
    EXPECT_EQ(program.source_dir, c.source) << "'" << c.tail << "'";
    EXPECT_EQ(program.target_dir, c.target) << "'" << c.tail << "'";
  }
  EXPECT_EQ(read_file(dir / "NODE1/DORINFO1.DEF"), twelve_lines);  // the probe changed nothing
}

TEST_F(ResolvePaths, ProbeOnRealDirectories) {
  struct Case {
    const char* what;
    std::string content;  // "-": no file
    bool read_only;
    int status;
    // An empty file that can be written is gone after the probe, just as an absent one stays
    // absent.
    bool file_left;
  };
  const Case cases[] = {
      {"present with content", twelve_lines, false, 0, true},
      {"read-only with content", twelve_lines, true, 0, true},
      {"absent", "-", false, 1, false},
      {"empty", "", false, 1, false},
      // Read-only as DOS's attribute is, on every host: the directory does not decide.
      {"empty and read-only: the delete is refused", "", true, 75, true},
      {"only byte 26", "\x1a", false, 0, true},  // the probe passes; the reader fails later
  };
  for (const Case& c : cases) {
    make_directory(dir / "NODE1");
    const std::string file = dir / "NODE1/DORINFO1.DEF";
    // The row before may have left its file, which would spoil the "absent" row.
    remove_file(file);
    if (c.content != "-") {
      write_file(file, c.content);
      set_read_only(file, c.read_only);
    }
    EXPECT_EQ(split("NODE1 DOORS"), c.status) << c.what;
    EXPECT_EQ(file_exists(file), c.file_left) << c.what;
    if (c.content != "-" && c.file_left) {
      EXPECT_EQ(read_file(file), c.content) << c.what;
    }
    // The refused delete leaves a read-only file behind, and the next row has to remove and
    // rewrite it.
    if (file_exists(file)) set_read_only(file, false);
  }
  EXPECT_EQ(split("MISSING DOORS"), 76);
  EXPECT_FALSE(file_exists(dir / "MISSING"));
}

// Each directory is found once, when the paths are resolved; one that is not there fails at the
// open that needs it, after whatever fails before that open.
TEST_F(ResolvePaths, ADirectoryThatIsNotThereFailsAtItsOpen) {
  make_directory(dir / "NODE1");
  make_directory(dir / "SHORT");
  write_file(dir / "NODE1/DORINFO1.DEF", twelve_lines);
  write_file(dir / "SHORT/DORINFO1.DEF", eleven_line_dorinfo());
  struct Case {
    std::vector<std::string> arguments;
    int status;
  };
  const Case cases[] = {
      {{"node1", "nowhere"}, 76},                                 // at DOOR.SYS's open
      {{"short", "nowhere"}, 62},                                 // the reader fails first
      {{"short", "doors\\a+b"}, 62},                              // a bad name too
      {{"node1", "doors\\a+b"}, 64}, {{"nowhere", "short"}, 76},  // at the probe
  };
  for (const Case& c : cases) {
    reset_run_state();
    EXPECT_EQ(run_program_with(c.arguments), c.status) << c.arguments[0] << " " << c.arguments[1];
  }
}

TEST_F(ResolvePaths, ThePathErrorReport) {
  make_directory(dir / "NODE1");
  EXPECT_EQ(run_program_with({"node1", "doors"}), 1);
  EXPECT_EQ(screen_text(18, 18, 47), "Error in Dorinfo1.def pathname");
  // Columns 18 to 56 are 39 cells: 24 of text and 15 blanks.
  EXPECT_EQ(screen_text(19, 18, 56), "Check command line paths               ");
  // The line covers the caption to its end, and the frame's inside stays blank after it.
  EXPECT_EQ(screen_text(19, 57, 70), std::string(13, ' ') + "\xB3");
  EXPECT_EQ(console_cell_attribute(19, 18), 0x1E);
  EXPECT_EQ(console_cursor(), std::make_pair(20, 1));
  // The rising chirp, back to back.
  const ReportTones& chirp = path_error_chirp();
  // Stops the test on a wrong count, because front() and the indexing by k below rely on it.
  ASSERT_EQ(tones.played.size(), chirp.count());
  const std::int64_t chirp_start = tones.played.front().start_ns;
  for (std::size_t k = 0; k < tones.played.size(); ++k) {
    EXPECT_EQ(tones.played[k].frequency_hz, chirp.frequencies_hz[k]);
    EXPECT_EQ(tones.played[k].length_tick_32nds, chirp.length_tick_32nds);
    EXPECT_EQ(tones.played[k].start_ns, chirp_start + tick_32nds_to_ns(chirp.start_tick_32nds(k)));
  }
  ASSERT_EQ(keyboard.waits.size(), 1u);
  // 73 ticks of 65536/1193180 s come to about 4.01 s.
  EXPECT_EQ(*keyboard.waits[0].deadline_ns - keyboard.waits[0].started_ns, ticks_to_ns(73));
  EXPECT_FALSE(file_exists(dir / "NODE1/DORINFO1.DEF"));
  EXPECT_FALSE(file_exists(dir / "DOORS"));
}

TEST_F(ResolvePaths, AKeyEndsTheFourSecondWait) {
  make_directory(dir / "NODE1");
  // Two seconds from now falls inside the four-second wait, so the key ends it before the
  // deadline.
  keyboard.key_at_ns = clock.now + 2'000'000'000;
  EXPECT_EQ(run_program_with({"node1", "doors"}), 1);
  EXPECT_EQ(keyboard.waits[0].ended_ns, *keyboard.key_at_ns);
}

TEST_F(ResolvePaths, LinuxAndDosPathsInAnyCase) {
  map_drive('C', "");
  for (const char* node : {"srv/bbs/Node1", "srv/doors/Game"}) {
    make_directory(dir / node);
  }
  write_file(dir / "srv/bbs/Node1/dorinfo1.def", twelve_lines);
  // Directory and file names differ in case from the arguments, and the existing directories must
  // still be found.
  EXPECT_EQ(run_program_with({dir / "srv/bbs/node1", dir / "SRV/DOORS/GAME"}), 0);
  EXPECT_TRUE(file_exists(dir / "srv/doors/Game/DOOR.SYS"));
  expect_strict_reader_accepts(read_file(dir / "srv/doors/Game/DOOR.SYS"), "50");

  reset_run_state();
  change_directory(dir / "srv");
  EXPECT_EQ(run_program_with({"BBS/NODE1", "doors\\game"}), 0);

  reset_run_state();
  map_drive('D', dir / "srv");
  // Without this, the DOOR.SYS of the earlier runs would satisfy the last check.
  remove_file(dir / "srv/doors/Game/DOOR.SYS");
  EXPECT_EQ(run_program_with({"d:\\bbs\\node1", "D:\\Doors\\Game"}), 0);
  EXPECT_TRUE(file_exists(dir / "srv/doors/Game/DOOR.SYS"));
}

}  // namespace
}  // namespace quilmar::testing

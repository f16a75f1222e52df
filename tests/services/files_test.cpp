#include "services/files.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "services/dos/dos_error.h"
#include "support/files_fixture.h"
#include "support/program_fixture.h"
#include "support/run_error_code.h"
#include "support/temp_dir.h"

namespace quilmar {
namespace {

using testing::code_of;
using testing::failure_of;

using testing::directory_names;
using testing::file_exists;
using testing::read_file;
using testing::write_file;

// Every test works in its own temporary directory, which is the current directory.
using FilesTest = testing::FilesFixture;

// The lines a file gives until the read that raises 62.
std::vector<std::string> all_lines(const std::string& name) {
  std::vector<std::string> lines;
  file_open_input(name, 1);
  for (;;) {
    try {
      lines.push_back(file_read_line(1));
    } catch (const RunError& failure) {
      EXPECT_EQ(failure.code(), 62);
      break;
    }
    if (lines.size() > 100) break;
  }
  file_close(1);
  return lines;
}

TEST_F(FilesTest, LineRules) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"carriage return and line feed", "A\r\nB\r\n", {"A", "B"}},
      {"carriage return alone", "A\rB\r", {"A", "B"}},
      {"no line end after the last line", "A\r\nB", {"A", "B"}},
      {"empty lines", "\r\n\r\nC\r\n", {"", "", "C"}},
      {"a carriage return at the very end", "A\r", {"A"}},
      {"stray line feed inside a DOS line stays data", "A\r\nB\nC\r\n", {"A", "B\nC"}},
      {"a carriage return after a stored line feed is data", "X\r\nA\n\rB\r\n", {"X", "A\n\rB"}},
      {"two carriage returns", "A\r\r\nB", {"A", "", "B"}},
      {"NUL dropped", std::string("A\0B\r\n\0", 6), {"AB", ""}},
      {"byte 26 ends the file",
       "A\r\n\x1a"
       "B\r\n",
       {"A"}},
      {"byte 26 inside a line",
       "A\x1a"
       "B",
       {"A"}},
      {"only byte 26", "\x1a", {}},
      {"empty file", "", {}},
      {"blanks kept", "  A  \r\n", {"  A  "}},
      {"bytes above 127 unchanged", "\x8e\xe1\xff\r\n", {"\x8e\xe1\xff"}},
      {"Unix file: a lone line feed ends a line", "A\nB\n", {"A", "B"}},
      {"Unix file without a final line end", "A\nB", {"A", "B"}},
      {"Unix file with a DOS line end later", "A\nB\r\nC\rD", {"A", "B", "C", "D"}},
      {"Unix file with an empty line", "A\n\nB\n", {"A", "", "B"}},
      {"Unix file with byte 26",
       "A\n\x1a"
       "B\n",
       {"A"}},
  };
  for (const Case& c : cases) {
    write_file(path("DORINFO1.DEF"), c.bytes);
    EXPECT_EQ(all_lines("DORINFO1.DEF"), c.lines) << c.what;
  }
}

TEST_F(FilesTest, LongLinesCrossTheTransferBuffer) {
  const std::string line(5000, 'x');
  write_file(path("LONG.TXT"), line + "\r\n" + line);
  EXPECT_EQ(all_lines("LONG.TXT"), (std::vector<std::string>{line, line}));
  write_file(path("LONGEST.TXT"), std::string(32767, 'y') + "\r\n");
  EXPECT_EQ(all_lines("LONGEST.TXT")[0].size(), 32767u);
  write_file(path("TOOLONG.TXT"), "first\r\n" + std::string(32768, 'y') + "\r\n");
  file_open_input("TOOLONG.TXT", 1);
  file_read_line(1);
  const Failure unnamed = failure_of([] { file_read_line(1); });
  EXPECT_EQ(code_number(unnamed.code), 5);
  // The file's host path, spelled the host's way.
  ASSERT_EQ(unnamed.subject.size(), path("TOOLONG.TXT").size());
  EXPECT_EQ(unnamed.subject.substr(unnamed.subject.size() - 11), "TOOLONG.TXT");
  EXPECT_EQ(unnamed.host_reason, "");
  file_close(1);
  // A drop file's line is named by the file's name and the line's number.
  file_open_input("TOOLONG.TXT", 1);
  file_read_line(1, "DORINFO1.DEF");
  const Failure named = failure_of([] { file_read_line(1, "DORINFO1.DEF"); });
  EXPECT_EQ(code_number(named.code), 5);
  EXPECT_EQ(named.subject, "DORINFO1.DEF line 2");
  EXPECT_EQ(named.host_reason, "longer than 32767 characters");
  file_close(1);
}

// Every line rule holds where a line end or a dropped byte falls on the transfer buffer's edge
// (every 512 bytes), and a line is read into a text of its own length, held once.
TEST_F(FilesTest, LineEndsOnTheTransferBuffersEdge) {
  using Lines = std::vector<std::string>;
  const std::string a(511, 'a');
  const std::string b(1023, 'b');
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"CR LF across the edge", a + "\r\nX\r\n", {a, "X"}},
      {"a lone CR at the edge", a + "\rX", {a, "X"}},
      {"NUL at the edge", a + std::string(1, '\0') + "X\r\nY", {a + "X", "Y"}},
      {"two edges in one line", b + "c\r\n" + a + "\r\n", {b + "c", a}},
      {"LF lines across the edge", a + "\n" + a + "\n" + a, {a, a, a}},
      {"byte 26 after the edge", b + "\r\n\x1a" + "Z", {b}},
  };
  for (const Case& c : cases) {
    write_file(path("EDGE.TXT"), c.bytes);
    EXPECT_EQ(all_lines("EDGE.TXT"), c.lines) << c.what;
  }
  write_file(path("LONGEST.TXT"), std::string(600, 'p') + "\r\n" + std::string(32767, 'q'));
  file_open_input("LONGEST.TXT", 1);
  EXPECT_EQ(file_read_line(1), std::string(600, 'p'));
  const Text longest = file_read_line(1);
  EXPECT_EQ(longest, std::string(32767, 'q'));
  EXPECT_EQ(longest.capacity(), longest.size());
  file_close(1);
}

// A line longer than the room given is measured and passed over, never held; the next line is
// read as ever, across the transfer buffer's edges too.
TEST_F(FilesTest, ALineLongerThanItsRoomIsPassedOver) {
  struct Case {
    std::size_t length;
    std::size_t room;
    bool held;
  };
  const Case cases[] = {{10, 9, false}, {10, 10, true}, {2000, 100, false}, {2000, 2000, true}};
  for (const Case& c : cases) {
    write_file(path("LINES.TXT"), std::string(c.length, 'x') + "\r\nNEXT\r\n");
    file_open_input("LINES.TXT", 1);
    Text line = "old";
    EXPECT_EQ(file_read_line_within(1, c.room, line), c.length) << c.length << " in " << c.room;
    EXPECT_EQ(line, c.held ? std::string(c.length, 'x') : "") << c.length << " in " << c.room;
    EXPECT_EQ(file_read_line(1), "NEXT") << c.length << " in " << c.room;
    EXPECT_EQ(code_of([] { file_read_line(1); }), 62);
    file_close(1);
  }
}

TEST_F(FilesTest, OutputReplacesTheFileWholeAtClose) {
  write_file(path("DOOR.SYS"), std::string(1000, 'o'));
  file_open_output("door.sys", 1);
  file_write_line(1, "COM1:");
  file_write_line(1, std::string(200, 'n'));
  file_write_line(1, "-300 ");
  // Until the close the old file is what everyone sees.
  EXPECT_EQ(read_file(path("DOOR.SYS")), std::string(1000, 'o'));
  EXPECT_EQ(file_length(1), 5u + 2 + 200 + 2 + 5 + 2);
  file_close(1);
  EXPECT_EQ(read_file(path("DOOR.SYS")), "COM1:\r\n" + std::string(200, 'n') + "\r\n-300 \r\n");
  EXPECT_EQ(directory_names(dir.path()), (std::vector<std::string>{"DOOR.SYS"}));
}

TEST_F(FilesTest, OutputOpenedAndClosedWithoutWritingLeavesAnEmptyFile) {
  write_file(path("DOOR.SYS"), "old");
  file_open_output("DOOR.SYS", 1);
  file_close(1);
  EXPECT_EQ(read_file(path("DOOR.SYS")), "");
}

TEST_F(FilesTest, AbandonedOutputLeavesTheOldFileAndNoTemporary) {
  write_file(path("DOOR.SYS"), "old");
  file_open_output("DOOR.SYS", 1);
  file_write_line(1, std::string(3000, 'n'));  // some of it reached the temporary file
  file_abandon_all();
  EXPECT_EQ(read_file(path("DOOR.SYS")), "old");
  EXPECT_EQ(directory_names(dir.path()), (std::vector<std::string>{"DOOR.SYS"}));
}

TEST_F(FilesTest, ACreatedFileGetsItsNormalFormName) {
  file_open_output("door.sys", 1);
  file_close(1);
  EXPECT_EQ(directory_names(dir.path()), (std::vector<std::string>{"DOOR.SYS"}));
}

TEST_F(FilesTest, OpenFailures) {
  write_file(path("READONLY.SYS"), "r");
  testing::set_read_only(path("READONLY.SYS"));
  testing::make_directory(path("DOOR.SYS"));
  write_file(path("PLAIN"), "p");
  struct Case {
    const char* what;
    int (*attempt)();
    int code;
  };
  const Case cases[] = {
      {"output over a read-only file",
       [] { return code_of([] { file_open_output("READONLY.SYS", 1); }); }, 75},
      {"output over a directory", [] { return code_of([] { file_open_output("DOOR.SYS", 1); }); },
       75},
      {"output into a missing directory",
       [] { return code_of([] { file_open_output("NOWHERE\\DOOR.SYS", 1); }); }, 76},
      {"output below a plain file",
       [] { return code_of([] { file_open_output("PLAIN\\DOOR.SYS", 1); }); }, 76},
      {"input of a missing file", [] { return code_of([] { file_open_input("MISSING.DEF", 1); }); },
       53},
      {"input in a missing directory",
       [] { return code_of([] { file_open_input("NOWHERE\\X", 1); }); }, 76},
      {"input of a directory", [] { return code_of([] { file_open_input("DOOR.SYS", 1); }); }, 75},
      {"probe of a directory", [] { return code_of([] { file_open_probe("DOOR.SYS", 1); }); }, 75},
      {"probe in a missing directory",
       [] { return code_of([] { file_open_probe("NOWHERE\\X", 1); }); }, 76},
      {"an empty path", [] { return code_of([] { file_open_input("", 1); }); }, 52},
      {"file number 0", [] { return code_of([] { file_open_input("PLAIN", 0); }); }, 52},
      {"file number 256", [] { return code_of([] { file_open_input("PLAIN", 256); }); }, 52},
      {"a forbidden character", [] { return code_of([] { file_open_input("A+B", 1); }); }, 64},
      {"a wildcard", [] { return code_of([] { file_open_input("*.DEF", 1); }); }, 64},
      {"an unmapped drive", [] { return code_of([] { file_open_input("E:\\X", 1); }); }, 68},
      {"above the root", [] { return code_of([] { file_open_input("\\..\\X", 1); }); }, 64},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.attempt(), c.code) << c.what;
    file_abandon_all();
  }
}

TEST_F(FilesTest, NumbersAndModes) {
  write_file(path("A.TXT"), "a\r\n");
  EXPECT_EQ(file_free_number(), 1);
  file_open_input("A.TXT", 1);
  EXPECT_EQ(file_free_number(), 2);
  EXPECT_EQ(code_of([] { file_open_input("A.TXT", 1); }), 55);
  EXPECT_EQ(code_of([] { file_write_line(1, "x"); }), 54);
  EXPECT_EQ(code_of([] { file_open_output("A.TXT", 2); }), 55);  // same file, other mode
  file_open_input("a.txt", 3);                                   // two readers are fine
  EXPECT_EQ(code_of([] { file_read_line(2); }), 52);
  EXPECT_EQ(code_of([] { file_length(9); }), 52);
  EXPECT_EQ(code_of([] { file_close(256); }), 52);
  file_close(9);  // a number that names no file: nothing happens
  file_open_output("B.TXT", 4);
  EXPECT_EQ(code_of([] { file_read_line(4); }), 62);
}

// The probe measures the directory entry: it creates nothing and needs no access to the file.
TEST_F(FilesTest, TheProbeMeasuresTheDirectoryEntry) {
  file_open_probe("DORINFO1.DEF", 1);
  EXPECT_EQ(file_probe_found(1), ProbeFound::nothing);
  EXPECT_EQ(file_length(1), 0u);
  file_close(1);
  EXPECT_TRUE(directory_names(dir.path()).empty());

  write_file(path("RO.DEF"), "content");
  testing::set_read_only(path("RO.DEF"));
  file_open_probe("RO.DEF", 1);
  EXPECT_EQ(file_probe_found(1), ProbeFound::file);
  EXPECT_EQ(file_length(1), 7u);
  file_close(1);
  EXPECT_EQ(read_file(path("RO.DEF")), "content");

  testing::make_directory(path("DIR.DEF"));
  EXPECT_EQ(code_of([] { file_open_probe("DIR.DEF", 1); }), 75);
}

// The probe's file serves the input open of the same path that follows its close; whatever
// else comes first gets the file as if the probe had closed it.
TEST_F(FilesTest, AProbedFileIsReadOrChangedAfterItsClose) {
  write_file(path("DORINFO1.DEF"), "one\r\ntwo\r\n");
  file_open_probe("DORINFO1.DEF", 1);
  file_close(1);
  EXPECT_EQ(all_lines("DORINFO1.DEF"), (std::vector<std::string>{"one", "two"}));

  file_open_probe("DORINFO1.DEF", 1);
  file_close(1);
  file_open_input("DORINFO1.DEF", 1);
  file_open_input("DORINFO1.DEF", 2);  // the probe's file went to the first: two of their own
  EXPECT_EQ(file_read_line(1), "one");
  EXPECT_EQ(file_read_line(2), "one");
  EXPECT_EQ(file_read_line(1), "two");
  file_close(1);
  file_close(2);

  file_open_probe("DORINFO1.DEF", 1);
  file_close(1);
  file_open_output("DORINFO1.DEF", 2);
  file_write_line(2, "new");
  file_close(2);
  EXPECT_EQ(all_lines("DORINFO1.DEF"), std::vector<std::string>{"new"});

  file_open_probe("DORINFO1.DEF", 1);
  file_close(1);
  file_delete("DORINFO1.DEF");
  EXPECT_FALSE(file_exists(path("DORINFO1.DEF")));
  EXPECT_EQ(code_of([] { file_open_input("DORINFO1.DEF", 1); }), 53);
}

TEST_F(FilesTest, DeleteTakesOneFileAndNeverAPattern) {
  write_file(path("A.DEF"), "a");
  write_file(path("b.def"), "b");
  write_file(path("C.SYS"), "c");
  testing::make_directory(path("D.DEF"));
  // A wildcard is a bad name: the other callers' files stay.
  EXPECT_EQ(code_of([] { file_delete("*.DEF"); }), 64);
  EXPECT_EQ(code_of([] { file_delete("?.DEF"); }), 64);
  EXPECT_EQ(directory_names(dir.path()),
            (std::vector<std::string>{"A.DEF", "C.SYS", "D.DEF", "b.def"}));
  file_delete("a.def");
  file_delete("B.DEF");
  EXPECT_EQ(directory_names(dir.path()), (std::vector<std::string>{"C.SYS", "D.DEF"}));
  EXPECT_EQ(code_of([] { file_delete("A.DEF"); }), 53);
  EXPECT_EQ(code_of([] { file_delete("NOWHERE\\C.SYS"); }), 53);
  EXPECT_EQ(code_of([] { file_delete("D.DEF"); }), 53);  // a directory is no file to delete
#ifdef _WIN32
  // The read-only attribute refuses a delete; on Linux the directory decides.
  testing::set_read_only(path("C.SYS"));
  EXPECT_EQ(code_of([] { file_delete("c.sys"); }), 75);
  testing::set_read_only(path("C.SYS"), false);
#endif
  file_open_input("C.SYS", 1);
  EXPECT_EQ(code_of([] { file_delete("C.SYS"); }), 55);
  file_close(1);
  file_delete("c.sys");
  EXPECT_FALSE(file_exists(path("C.SYS")));
}

TEST_F(FilesTest, HostNamesAreFoundThroughTheirNormalForm) {
  testing::make_directory(path("Node1"));
  testing::make_directory(path("mygreatgame"));
  write_file(path("Node1/dorinfo1.def"), "lower\r\n");
  write_file(path("mygreatgame/DoRiNfO1.DeF"), "mixed\r\n");
  file_open_input("NODE1\\DORINFO1.DEF", 1);
  EXPECT_EQ(file_read_line(1), "lower");
  file_open_input("node1/../MYGREATGAME/dorinfo1.def", 2);
  EXPECT_EQ(file_read_line(2), "mixed");
  file_abandon_all();

  // Several names with the same normal form: the exact spelling wins, else byte order.
  write_file(path("Node1/DORINFO1.DEF"), "exact\r\n");
  file_open_input("node1\\dorinfo1.def", 1);
  EXPECT_EQ(file_read_line(1), "exact");
  file_abandon_all();
#ifndef _WIN32  // names that differ only in case are one file there
  write_file(path("mygreatgame/dorinfo1.DEF"), "later\r\n");
  file_open_input("mygreatgame\\dorinfo1.def", 1);
  EXPECT_EQ(file_read_line(1), "mixed");  // "DoRiNfO1.DeF" sorts before "dorinfo1.DEF"
#endif
}

// A directory is the one host directory that is its name: a long name only by its whole name,
// one within 8.3 also by the one host name with that 8.3 form. None, or several, is 76.
TEST_F(FilesTest, ADirectoryIsFoundOnlyWhenItIsThatName) {
  const char* directories[] = {"bbs/synchronet-node1", "bbs/synchronet-node2", "doors/MyGreatGame",
                               "twins/mygreatgame1",   "twins/mygreatgame2",   "bbs/Node1"};
  for (const char* directory : directories) {
    testing::make_directory(path(directory));
    write_file(path(directory) + "/DORINFO1.DEF", std::string(directory) + "\r\n");
  }
  write_file(path("bbs/synchron.fil"), "a file is no directory\r\n");
  struct Case {
    const char* typed;
    std::string found;  // the directory whose file is read; empty: 76
  };
  const Case cases[] = {
      {"BBS\\SYNCHRONET-NODE2\\DORINFO1.DEF", "bbs/synchronet-node2"},
      {"bbs\\synchronet-node1\\dorinfo1.def", "bbs/synchronet-node1"},
      {"BBS\\SYNCHRONET-NODE3\\DORINFO1.DEF", ""},  // its 8.3 form is its neighbours' too
      {"BBS\\SYNCHRON.ET-\\DORINFO1.DEF", ""},      // within 8.3: two host names have that form
      {"BBS\\SYNCHRON.FIL\\DORINFO1.DEF", ""},      // a file of that name is no directory
      {"DOORS\\MYGREATG.AME\\DORINFO1.DEF", "doors/MyGreatGame"},  // the one with that form
      {"DOORS\\MYGREATGAME\\DORINFO1.DEF", "doors/MyGreatGame"},   // its whole name
      {"DOORS\\MYGREATGAMES\\DORINFO1.DEF", ""},
      {"TWINS\\MYGREATG.AME\\DORINFO1.DEF", ""},
      {"TWINS\\MYGREATGAME2\\DORINFO1.DEF", "twins/mygreatgame2"},
      {"BBS\\NODE1\\DORINFO1.DEF", "bbs/Node1"},
  };
  for (const Case& c : cases) {
    if (c.found.empty()) {
      EXPECT_EQ(code_of([&] { file_open_input(c.typed, 1); }), 76) << c.typed;
      continue;
    }
    file_open_input(c.typed, 1);
    EXPECT_EQ(file_read_line(1), c.found) << c.typed;
    file_close(1);
  }
  // The line names three of them at most.
  for (const char* directory :
       {"quads/mygreatgame1", "quads/mygreatgame2", "quads/mygreatgame3", "quads/mygreatgame4"}) {
    testing::make_directory(path(directory));
  }
  const Failure four = testing::failure_of([] { file_open_input("QUADS\\MYGREATG.AME\\X", 1); });
  EXPECT_EQ(four.code, DosError::path_not_found);
  const std::string listed =
      "\\QUADS\\MYGREATG.AME matches more than one directory: mygreatgame1, mygreatgame2, "
      "mygreatgame3, ...";
  ASSERT_GE(four.subject.size(), listed.size());
  EXPECT_EQ(four.subject.substr(four.subject.size() - listed.size()), listed);
#ifndef _WIN32  // names that differ only in case are one name there
  testing::make_directory(path("bbs/node1"));
  const Failure failure =
      testing::failure_of([] { file_open_input("BBS\\NODE1\\DORINFO1.DEF", 1); });
  EXPECT_EQ(failure.code, DosError::path_not_found);
  const std::string said = "\\BBS\\NODE1 matches more than one directory: Node1, node1";
  ASSERT_GE(failure.subject.size(), said.size());
  EXPECT_EQ(failure.subject.substr(failure.subject.size() - said.size()), said);
  // A directory typed as Linux spells it is named as it was typed, up to the name at fault.
  struct TypedCase {
    std::string typed;
    std::string shown;
  };
  const TypedCase typed_cases[] = {
      {path("bbs/NODE1"), path("bbs/NODE1")},
      {path("bbs/NODE1/"), path("bbs/NODE1")},
      {path("bbs/NODE1/drop"), path("bbs/NODE1")},
      {path("bbs/gone/../NODE1"), path("bbs/gone/../NODE1")},
  };
  for (const TypedCase& c : typed_cases) {
    const ResolvedDirectory resolved = resolve_directory(text_capitals(c.typed), c.typed);
    EXPECT_EQ(resolved.failure.subject, c.shown + " matches more than one directory: Node1, node1")
        << c.typed;
  }
#endif
}

TEST_F(FilesTest, DriveMappingAndAbsolutePaths) {
  testing::make_directory(path("d"));
  write_file(path("d/game.cfg"), "on d\r\n");
  settings.drive_roots['D' - 'A'] = path("d");
  file_open_input("D:\\GAME.CFG", 1);
  EXPECT_EQ(file_read_line(1), "on d");
  EXPECT_EQ(code_of([] { file_open_input("D:\\..\\GAME.CFG", 2); }), 64);  // never above its root
  file_abandon_all();
  file_open_input(dir.path() + "/D/Game.Cfg", 1);  // a Linux path on C:, in any case
  EXPECT_EQ(file_read_line(1), "on d");
}

}  // namespace
}  // namespace quilmar

// Multi-node BBSes: the node number on DOOR.SYS line 4, and DORINFO<n>.DEF.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "e2e/end_to_end.h"
#include "support/drop_files.h"
#include "support/strict_reader.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

// Each test gets a fresh work directory holding an empty node and an empty door directory. A test
// puts drop files in node, calls convert, and reads the result back from door, so several
// conversions in one test share the same door directory.
class MultiNode : public ::testing::Test {
 protected:
  void SetUp() override {
    ::mkdir((work / "node").c_str(), 0755);
    ::mkdir((work / "door").c_str(), 0755);
  }
  // The settings are shell assignments separated by blanks, so one string can set several
  // variables or, when empty, none. Standard error is dropped because callers look only at the
  // exit status.
  int convert(const std::string& settings) {
    return run_redirected("node door 2>/dev/null", work.path(), "QUILMAR_SOUND=off " + settings)
        .status;
  }
  std::string door_sys() { return read_file(work / "door/DOOR.SYS"); }
  TempDir work;
};

TEST_F(MultiNode, TheNodeNumberOnLineFour) {
  write_file(work / "node/DORINFO1.DEF", published_dorinfo());
  for (const char* node : {"1", "2", "9", "10", "36", "255"}) {
    EXPECT_EQ(convert(std::string("QUILMAR_NODE=") + node), 0) << node;
    std::vector<std::string> expected = published_door_sys_lines();
    expected[3] = node;
    EXPECT_EQ(door_sys(), joined_lines(expected)) << node;
    expect_strict_reader_accepts(door_sys());
  }
}

TEST_F(MultiNode, UnsetAndEmptyGiveTheSingleNodeFile) {
  write_file(work / "node/DORINFO1.DEF", published_dorinfo());
  // The second entry sets both variables to the empty string, which must give the same bytes as
  // leaving them unset.
  for (const char* settings : {"", "QUILMAR_NODE= QUILMAR_DORINFO="}) {
    EXPECT_EQ(convert(settings), 0) << settings;
    EXPECT_EQ(door_sys(), published_door_sys()) << settings;
  }
}

// One character stands for the node in the file name, so counting goes on past 9 with 0 for ten
// and A for eleven, as the callers' names show.
TEST_F(MultiNode, TheDropFileOfANode) {
  write_file(work / "node/DORINFO1.DEF", dorinfo_with({{7, "ONE"}}));
  write_file(work / "node/DORINFO2.DEF", dorinfo_with({{7, "TWO"}}));
  write_file(work / "node/DORINFO0.DEF", dorinfo_with({{7, "TEN"}}));
  write_file(work / "node/DORINFOA.DEF", dorinfo_with({{7, "ELEVEN"}}));
  struct Case {
    const char* name;
    const char* caller;
  };
  // The third case types dorinfoa.def while the file on disk is DORINFOA.DEF, so letter case must
  // not matter. The last case is the empty setting, which falls back to DORINFO1.DEF.
  for (const Case c : {Case{"DORINFO2.DEF", "TWO CALLER"}, Case{"DORINFO0.DEF", "TEN CALLER"},
                       Case{"dorinfoa.def", "ELEVEN CALLER"}, Case{"", "ONE CALLER"}}) {
    EXPECT_EQ(convert(std::string("QUILMAR_DORINFO=") + c.name), 0) << c.name;
    EXPECT_EQ(door_sys_lines_of(door_sys())[9], c.caller) << c.name;
  }
  // The file named is probed too: without it, the path-error report.
  EXPECT_EQ(convert("QUILMAR_DORINFO=DORINFO3.DEF"), 1);
}

struct BadSetting {
  const char* what;
  const char* settings;
};

// GoogleTest finds this through the argument's namespace and prints the description in place of
// the struct's raw bytes.
void PrintTo(const BadSetting& c, std::ostream* out) {
  *out << c.what;
}

// WithParamInterface adds only the parameter, because MultiNode already derives from Test and
// TestWithParam would bring in a second Test base.
class ABadSetting : public MultiNode, public ::testing::WithParamInterface<BadSetting> {};

TEST_P(ABadSetting, IsErrorFiveWithNothingTouched) {
  const char* settings = GetParam().settings;
  write_file(work / "node/DORINFO1.DEF", published_dorinfo());
  write_file(work / "door/DOOR.SYS", "old");
  // The shell handles redirections from left to right: standard error takes over the captured
  // output first, then standard output is discarded. In the other order both would be lost.
  const RedirectedRun run = run_redirected("node door 2>&1 >/dev/null", work.path(),
                                           std::string("QUILMAR_SOUND=off ") + settings);
  EXPECT_EQ(run.status, 5) << settings;
  const std::string name = std::string(settings).substr(0, std::string(settings).find('='));
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  // For QUILMAR_NODE=02 the line must begin with the error text followed by QUILMAR_NODE=".
  EXPECT_EQ(run.output.rfind("quilmar: error 5 (Illegal Function Call): " + name + "=\"", 0), 0u)
      << settings << ": " << run.output;
  EXPECT_EQ(read_file(work / "door/DOOR.SYS"), "old") << settings;
  EXPECT_EQ(directory_names(work / "node"), (std::vector<std::string>{"DORINFO1.DEF"}));
}

const BadSetting bad_settings[] = {
    {"node 0", "QUILMAR_NODE=0"},
    {"node 256", "QUILMAR_NODE=256"},
    {"node with a leading zero", "QUILMAR_NODE=02"},
    {"node with a plus sign", "QUILMAR_NODE=+2"},
    {"node not a number", "QUILMAR_NODE=x"},
    {"node a blank", "QUILMAR_NODE=' '"},
    {"drop file in a directory", "QUILMAR_DORINFO=node/DORINFO1.DEF"},
    {"drop file a pattern", "QUILMAR_DORINFO='DORINFO?.DEF'"},
    {"drop file not a DORINFO name", "QUILMAR_DORINFO=DOOR.SYS"},
};

INSTANTIATE_TEST_SUITE_P(MultiNode, ABadSetting, ::testing::ValuesIn(bad_settings),
                         [](const auto& info) { return test_name_of(info.param.what); });

// QUILMAR_NODE=0 alone ends a conversion with status 5, but a request for help must still succeed.
TEST_F(MultiNode, HelpIgnoresBadSettings) {
  write_file(work / "node/DORINFO1.DEF", published_dorinfo());
  write_file(work / "door/DOOR.SYS", "old");
  EXPECT_EQ(run_redirected("--help", work.path(), "QUILMAR_NODE=0 QUILMAR_DORINFO=x").status, 0);
}

}  // namespace
}  // namespace quilmar::testing

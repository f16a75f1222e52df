// Only this caller's directory, whatever the sysop types: a name that is not there is not there,
// an empty argument is a mistake, and a missing drop file is missing whoever runs the door.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "e2e/end_to_end.h"
#include "e2e/name_cases.h"
#include "support/drop_files.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

struct ErrorLineRun {
  int status;
  std::string errors;
};

// quilmar with no terminal, its screen log thrown away and its error line kept.
ErrorLineRun run_from(const std::string& directory, const std::string& arguments,
                      const std::string& prefix = "", const std::string& binary = "") {
  ErrorLineRun run{-1, ""};
  const std::string command = binary.empty() ? quilmar_command() : emulated(binary);
  run.errors = shell_output("cd " + shell_quote(directory) + " && QUILMAR_SOUND=off " + prefix +
                                " " + command + " " + arguments + " </dev/null 2>&1 >/dev/null",
                            &run.status);
  return run;
}

class Names : public ::testing::TestWithParam<NameCase> {};

TEST_P(Names, FindTheDirectoryTypedOrNone) {
  const NameCase& c = GetParam();
  TempDir work;
  lay_out_name_tree(work.path());
  const std::map<std::string, std::string> before = tree_contents(work.path());
  const ErrorLineRun run =
      run_from(work.path(), c.arguments, "QUILMAR_DRIVE_K=" + shell_quote(work.path()));
  expect_name_case_outcome(c, work.path(), before, run.status, run.errors);
}

INSTANTIATE_TEST_SUITE_P(OnLinux, Names, ::testing::ValuesIn(name_cases()),
                         [](const auto& info) { return test_name_of(info.param.what); });

// A script's unset variable is an empty argument: never "here".
struct EmptyArgumentCase {
  const char* what;
  std::string arguments;
  int empty;  // the argument named on the error line
};

void PrintTo(const EmptyArgumentCase& c, std::ostream* out) {
  *out << c.what;
}

class EmptyArguments : public ::testing::TestWithParam<EmptyArgumentCase> {};

TEST_P(EmptyArguments, AreTheUsageErrorAndTouchNothing) {
  const EmptyArgumentCase& c = GetParam();
  TempDir work;
  // A conversion "here" would succeed: the working directory holds a drop file.
  write_file(work / "DORINFO1.DEF", published_dorinfo());
  make_directory(work / "node1");
  write_file(work / "node1/DORINFO1.DEF", published_dorinfo());
  make_directory(work / "doors");
  const std::map<std::string, std::string> before = tree_contents(work.path());
  const ErrorLineRun run = run_from(work.path(), c.arguments);
  EXPECT_EQ(run.status, 5);
  EXPECT_EQ(run.errors, "quilmar: error 5 (Illegal Function Call): argument " +
                            std::to_string(c.empty) + " of the command line is empty\n");
  EXPECT_EQ(tree_contents(work.path()), before);
}

const EmptyArgumentCase empty_argument_cases[] = {
    {"empty first", "'' doors", 1},
    {"empty second", "node1 ''", 2},
    {"blank first", "'   ' doors", 1},
    {"blank second", "node1 '   '", 2},
    {"both empty", "'' ''", 1},
    {"a lone empty argument", "''", 1},
    {"empty third of three", "node1 doors ''", 3},
};

INSTANTIATE_TEST_SUITE_P(OnLinux, EmptyArguments, ::testing::ValuesIn(empty_argument_cases),
                         [](const auto& info) { return test_name_of(info.param.what); });

// The door often runs as a user who may not write the BBS's node directory: the probe creates
// nothing, measures the directory entry, and deletes an empty file only where it may.
struct ProbeCase {
  const char* what;
  const char* dorinfo;  // nullptr: none
  mode_t mode;
  bool writable_directory;
  int status;
  bool left;  // DORINFO1.DEF still there afterwards
};

void PrintTo(const ProbeCase& c, std::ostream* out) {
  *out << c.what;
}

class ProbeAsTheDoorsUser : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeAsTheDoorsUser, FindsWhatIsThereAndCreatesNothing) {
  const ProbeCase& c = GetParam();
  TempDir work;
  const bool as_root = ::geteuid() == 0;
  // Another user (root's tests run it as nobody) reaches the work directory and may write the
  // doors' directory; the node directory is theirs to write only where the case says so.
  ::chmod(work.path().c_str(), 0755);
  const std::string binary = work / "quilmar";
  shell_output("cp " + shell_quote(QUILMAR_BINARY) + " " + shell_quote(binary));
  make_directory(work / "doors");
  ::chmod((work / "doors").c_str(), 0777);
  make_directory(work / "node1");
  const std::string dorinfo = work / "node1/DORINFO1.DEF";
  if (c.dorinfo != nullptr) {
    write_file(dorinfo, c.dorinfo);
    ::chmod(dorinfo.c_str(), c.mode);
  }
  // Root's own 0755 keeps nobody out; the test user is kept out by 0555.
  const mode_t writable = as_root ? 0777 : 0755;
  const mode_t closed = as_root ? 0755 : 0555;
  ::chmod((work / "node1").c_str(), c.writable_directory ? writable : closed);
  const std::string as_user =
      as_root ? "setpriv --reuid=nobody --regid=nogroup --clear-groups" : "";
  const ErrorLineRun run = run_from(work.path(), "node1 doors", as_user, binary);
  ::chmod((work / "node1").c_str(), 0755);
  EXPECT_EQ(run.status, c.status) << run.errors;
  EXPECT_EQ(file_exists(dorinfo), c.left);
  EXPECT_EQ(directory_names(work / "node1").size(), c.left ? 1u : 0u) << "something was created";
  EXPECT_TRUE(directory_names(work / "doors").empty());
}

const ProbeCase probe_cases[] = {
    {"missing in a directory the user may not write", nullptr, 0, false, 1, false},
    {"empty in a directory the user may not write", "", 0644, false, 75, true},
    {"empty in a writable directory", "", 0644, true, 1, false},
    // No owner-write bit is read-only, as DOS's attribute: kept whatever the directory allows.
    {"empty and read-only in a writable directory", "", 0444, true, 75, true},
    {"empty with mode 0000 in a writable directory", "", 0000, true, 75, true},
    {"unreadable with content", "content\r\n", 0000, true, 75, true},
};

INSTANTIATE_TEST_SUITE_P(OnLinux, ProbeAsTheDoorsUser, ::testing::ValuesIn(probe_cases),
                         [](const auto& info) { return test_name_of(info.param.what); });

}  // namespace
}  // namespace quilmar::testing

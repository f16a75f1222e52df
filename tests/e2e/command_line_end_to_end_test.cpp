// The command line's help and version words, and the one line on standard error that names
// what failed.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <string>

#include "e2e/end_to_end.h"
#include "support/drop_files.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

// Runs the real program through a shell in a temporary directory and checks its exit status,
// standard output and standard error. Diagnostics gives each test a good source, node1, and a
// target, doors; OneLineNaming adds directories that each hold one defect and takes its runs from
// a table. The last tests bring about what a table row cannot: failing writes, a full disk and a
// password that must not be shown.
TEST(CommandLine, HelpAndVersionTouchNothing) {
  TempDir work;
  write_file(work / "DORINFO1.DEF", published_dorinfo());
  for (const char* word : {"--help", "-h", "-?", "/?", "--HELP", "-H"}) {
    const Streams run = run_with_streams(std::string("'") + word + "'", work.path());
    EXPECT_EQ(run.status, 0) << word;
    EXPECT_EQ(run.output.rfind("Usage: quilmar SOURCE-DIRECTORY TARGET-DIRECTORY\n", 0), 0u)
        << word;
    EXPECT_EQ(lines_past_79_columns(run.output), std::vector<std::string>{}) << word;
    EXPECT_EQ(run.errors, "") << word;
  }
  for (const char* word : {"--version", "-V"}) {
    const Streams run = run_with_streams(word, work.path());
    EXPECT_EQ(run.status, 0) << word;
    EXPECT_EQ(run.output, "quilmar 1.0.0\n") << word;
  }
  // No screen, no sound, no file: the directory is as it was.
  EXPECT_EQ(directory_names(work.path()), (std::vector<std::string>{"DORINFO1.DEF"}));
}

// Any other single word is the usage error.
class AnotherSingleWord : public ::testing::TestWithParam<const char*> {};

// A good DORINFO1.DEF is in place, so a word wrongly ignored would lead to a normal run there
// instead of status 5.
TEST_P(AnotherSingleWord, IsTheUsageError) {
  TempDir work;
  write_file(work / "DORINFO1.DEF", published_dorinfo());
  EXPECT_EQ(run_with_streams(GetParam(), work.path()).status, 5);
}

// GoogleTest accepts only letters, digits and underscores in these names, so the dashes cannot go
// in as they are.
INSTANTIATE_TEST_SUITE_P(CommandLine, AnotherSingleWord, ::testing::Values("--helpme", "-x"),
                         [](const auto& info) { return test_name_of(info.param); });

class Diagnostics : public ::testing::Test {
 protected:
  void SetUp() override {
    ::mkdir((work / "node1").c_str(), 0755);
    ::mkdir((work / "doors").c_str(), 0755);
    write_file(work / "node1/DORINFO1.DEF", published_dorinfo());
  }
  TempDir work;
};

// The work directory, where an expected line names it.
const std::string work_marker = "<work>";

// The table is built before any test has its directory, so a row can only hold the marker;
// WhatFailed puts the real path in.
struct DiagnosticCase {
  const char* what;
  std::string arguments;
  int status;
  std::string line;  // work_marker stands for the work directory
  // Goes in front of the command, as a variable assignment or any other shell prefix.
  std::string settings = "";
};

// GoogleTest finds this by the argument's namespace and prints the row's description instead of
// its raw bytes.
void PrintTo(const DiagnosticCase& c, std::ostream* out) {
  *out << c.what;
}

// Diagnostics is already a Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class OneLineNaming : public Diagnostics, public ::testing::WithParamInterface<DiagnosticCase> {
 protected:
  // Runs before each row, so a run that deletes an empty drop file or writes DOOR.SYS cannot
  // affect the next one.
  void SetUp() override {
    Diagnostics::SetUp();
    ::mkdir((work / "readonly").c_str(), 0755);
    // Written first and made read-only afterwards, since the mode could refuse the write.
    write_file(work / "readonly/DOOR.SYS", "old");
    ::chmod((work / "readonly/DOOR.SYS").c_str(), 0444);
    ::mkdir((work / "short").c_str(), 0755);
    write_file(work / "short/DORINFO1.DEF", eleven_line_dorinfo());
    ::mkdir((work / "empty").c_str(), 0755);
    write_file(work / "empty/DORINFO1.DEF", "");
    ::mkdir((work / "none").c_str(), 0755);
    // Goes into empty beside DORINFO1.DEF, so QUILMAR_DORINFO decides which of the two a run
    // reports; none stays without either.
    write_file(work / "empty/DORINFO7.DEF", "");
    ::mkdir((work / "longname").c_str(), 0755);
    // Each part fits in 32767 characters, and 20000 + 12767 is exactly 32767, so it is what
    // joining puts between them that takes the name over the limit.
    write_file(work / "longname/DORINFO3.DEF",
               dorinfo_with({{7, std::string(20000, 'a')}, {8, std::string(12767, 'b')}}));
    ::mkdir((work / "longline").c_str(), 0755);
    // One character more than the 32767 a text can hold.
    write_file(work / "longline/DORINFO1.DEF", dorinfo_with({{9, std::string(32768, 't')}}));
  }
};

TEST_P(OneLineNaming, WhatFailed) {
  const DiagnosticCase& c = GetParam();
  std::string line = c.line;
  // Only the first marker is replaced, so a row may name the work directory once; rows without it
  // are compared as they stand.
  if (const std::size_t at = line.find(work_marker); at != std::string::npos) {
    line.replace(at, work_marker.size(), work.path());
  }
  const Streams run = run_with_streams(c.arguments, work.path(), c.settings);
  EXPECT_EQ(run.status, c.status) << c.what;
  // The whole stream is compared, so a second line or a missing line end fails too.
  EXPECT_EQ(run.errors, "quilmar: " + line + "\n") << c.what;
}

// A directory typed as Linux spells it is shown as typed, with the file's name after it; one
// typed in DOS form keeps that form.
const DiagnosticCase diagnostic_cases[] = {
    {"a missing source", "nod1 doors", 76, "error 76 (Path Not Found): nod1/DORINFO1.DEF"},
    {"a missing target", "node1 doorz", 76, "error 76 (Path Not Found): doorz/DOOR.SYS"},
    {"a missing target with a slash", "node1 doorz/", 76,
     "error 76 (Path Not Found): doorz/DOOR.SYS"},
    {"a missing absolute source, another drop file", "/nonexistent/x doors", 76,
     "error 76 (Path Not Found): /nonexistent/x/DORINFO3.DEF", "QUILMAR_DORINFO=DORINFO3.DEF"},
    {"a missing source in DOS form", "'C:\\NOWHERE\\NODE1' doors", 76,
     "error 76 (Path Not Found): C:\\NOWHERE\\NODE1\\DORINFO1.DEF"},
    {"a read-only DOOR.SYS", "node1 readonly", 75,
     "error 75 (Path/File Access Error): " + work_marker + "/readonly/DOOR.SYS"},
    {"a bad DOS name", "node1 'C:\\DOORS\\A+B'", 64,
     "error 64 (Bad File Name): C:\\DOORS\\A+B\\DOOR.SYS"},
    {"too few lines", "short doors", 62,
     "error 62 (Input Past End of File): " + work_marker + "/short/DORINFO1.DEF"},
    // A failure of the drop file's own lines names them, in the drop file the sysop set.
    {"lines 7 and 8 joined past a text", "longname doors", 5,
     "error 5 (Illegal Function Call): DORINFO3.DEF lines 7 and 8: the name is longer than 32767 "
     "characters",
     "QUILMAR_DORINFO=dorinfo3.def"},
    {"a line past a text", "longline doors", 5,
     "error 5 (Illegal Function Call): DORINFO1.DEF line 9: longer than 32767 characters"},
    {"one word", "node1", 5,
     "error 5 (Illegal Function Call): the command line \"node1\" is not a source and a "
     "target directory"},
    {"no DORINFO1.DEF", "none doors", 1,
     "no DORINFO1.DEF with content in " + work_marker + "/none"},
    {"an empty DORINFO1.DEF", "empty doors", 1,
     "no DORINFO1.DEF with content in " + work_marker + "/empty" +
         "; the empty one there was deleted"},
    {"no DORINFO7.DEF", "none doors", 1, "no DORINFO7.DEF with content in " + work_marker + "/none",
     "QUILMAR_DORINFO=dorinfo7.def"},
    {"an empty DORINFO7.DEF", "empty doors", 1,
     "no DORINFO7.DEF with content in " + work_marker + "/empty" +
         "; the empty one there was deleted",
     "QUILMAR_DORINFO=DORINFO7.DEF"},
};

// Test names come from the descriptions, which must therefore stay distinct.
INSTANTIATE_TEST_SUITE_P(Diagnostics, OneLineNaming, ::testing::ValuesIn(diagnostic_cases),
                         [](const auto& info) { return test_name_of(info.param.what); });

// Where the host gave a reason, the line says it after the file's name.
TEST_F(Diagnostics, AnInputOutputErrorNamesDoorSysAndTheReason) {
#ifdef QUILMAR_SANITIZE
  GTEST_SKIP() << "the sanitizer runtime's own calls would be injected too";
#endif
  if (!emulator().empty()) GTEST_SKIP() << "strace would trace the emulator, not the program";
  write_file(work / "doors/DOOR.SYS", "old");
  // With standard output redirected, the first write is the new DOOR.SYS's.
  const Streams run =
      run_with_streams("node1 doors", work.path(),
                       "strace -f -qq -o /dev/null -e inject=write:error=EIO:when=1 env");
  EXPECT_EQ(run.status, 57);
  EXPECT_EQ(run.errors,
            "quilmar: error 57 (I/O Error): " + work / "doors/DOOR.SYS: Input/output error\n");
  // The failed write must leave the old content, and the listing below shows that no temporary
  // stayed behind.
  EXPECT_EQ(read_file(work / "doors/DOOR.SYS"), "old");
  EXPECT_EQ(directory_names(work / "doors"), std::vector<std::string>{"DOOR.SYS"});
}

TEST_F(Diagnostics, ADiskFullNamesDoorSysAndTheReason) {
  const std::string disk = work / "disk";
  ::mkdir(disk.c_str(), 0755);
  // Mounting needs privileges the test may lack, so a refusal chooses the other way to run out of
  // room instead of failing the test.
  const bool mounted = ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") == 0;
  write_file(disk + "/DORINFO1.DEF", dorinfo_with({{9, std::string(3000, 't')}}));
  std::string settings;
  if (mounted) {
    // cat stops when the disk is full; that error is expected, so its message is discarded.
    shell_output("cat /dev/zero > " + shell_quote(disk + "/filler") + " 2>/dev/null");
  } else {
    // The limit is set in the shell that then starts the program, which inherits it.
    settings = "ulimit -f 1 &&";
  }
  // With no arguments the program reads and writes in the directory it runs in, here the full
  // disk.
  const Streams run = run_with_streams("", disk, settings);
  EXPECT_EQ(run.status, 61);
  // Where no small file system can be mounted, a file size limit stands in for it.
  EXPECT_EQ(run.errors, "quilmar: error 61 (Disk Full): " + disk + "/DOOR.SYS: " +
                            (mounted ? "No space left on device" : "File too large") + "\n");
  // The checks above are EXPECT, not ASSERT, so a failed one still reaches this; a mount left
  // behind would keep the temporary directory from being removed.
  if (mounted) ::umount(disk.c_str());
}

TEST_F(Diagnostics, NothingAfterASuccessAndNeverThePassword) {
  const Streams run = run_with_streams("node1 doors", work.path(), "QUILMAR_PASSWORD=S3CRET");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.output.find("S3CRET"), std::string::npos);
  // Shows that the password was really in use, without which its absence from the output would
  // prove nothing.
  EXPECT_NE(read_file(work / "doors/DOOR.SYS").find("S3CRET"), std::string::npos);
  // A failure after the record was built does not show it either.
  ::chmod((work / "doors/DOOR.SYS").c_str(), 0444);
  // The same command as before, now stopped by the read-only DOOR.SYS that the first run created.
  const Streams failed = run_with_streams("node1 doors", work.path(), "QUILMAR_PASSWORD=S3CRET");
  EXPECT_EQ(failed.status, 75);
  EXPECT_EQ((failed.output + failed.errors).find("S3CRET"), std::string::npos);
}

}  // namespace
}  // namespace quilmar::testing

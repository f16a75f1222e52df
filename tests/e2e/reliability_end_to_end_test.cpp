/*
 * Runs the built quilmar binary as a separate process, disturbs the run, and judges it from
 * outside by exit status, output and the files left behind. A test prepares a temporary directory
 * holding a DORINFO1.DEF, starts the conversion, and then looks at DOOR.SYS and at the names in
 * the target directory. Disk and permission faults go through run_redirected, signals during an
 * alarm go through a tmux session, and the write and concurrency tests spawn processes themselves
 * so that they hold the process ids. The common rule is that DOOR.SYS is one complete version, old
 * or new, and that no temporary file stays.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "e2e/end_to_end.h"
#include "e2e/tmux_session.h"
#include "support/drop_files.h"
#include "support/strict_reader.h"
#include "support/temp_dir.h"

extern char** environ;

namespace quilmar::testing {
namespace {

// Passes the name as entry 7 and the town as entry 9 to dorinfo_with; a long town is how the tests
// make a conversion large or recognisable.
std::string dorinfo_for(const std::string& name, const std::string& town = "SPRINGFIELD") {
  return dorinfo_with({{7, name}, {9, town}});
}

// Names in a directory that are neither DORINFO1.DEF nor DOOR.SYS: what a run left behind.
std::vector<std::string> leftovers(const std::string& directory) {
  std::vector<std::string> names;
  for (const std::string& name : directory_names(directory)) {
    // The file named filler is skipped too, because the full-disk test creates it to use up the
    // tmpfs. An empty result therefore means that no temporary file was left.
    if (name != "DORINFO1.DEF" && name != "DOOR.SYS" && name != "filler") names.push_back(name);
  }
  return names;
}

class Faults : public ::testing::Test {
 protected:
  // Serves the test that converts from work itself; the full-disk test writes its own source on
  // its own disk.
  void SetUp() override { write_file(work / "DORINFO1.DEF", dorinfo_for("JANE")); }
  TempDir work;
};

TEST_F(Faults, AFullDiskWhileWritingDoorSys) {
  // A small tmpfs where the machine lets us mount one, else a file-size limit (EFBIG).
  const std::string disk = work / "disk";
  ::mkdir(disk.c_str(), 0755);
  // Mounting needs privileges, so a failure here is expected on many machines and only selects the
  // fallback.
  const bool mounted = ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") == 0;
  // At 3000 characters the town alone is larger than the one block that ulimit -f 1 allows,
  // whether the shell counts blocks of 512 or 1024 bytes.
  const std::string long_town(3000, 't');
  // Both files have to be written before the disk is filled, as there would be no room for them
  // afterwards.
  write_file(disk + "/DORINFO1.DEF", dorinfo_for("JANE", long_town));
  write_file(disk + "/DOOR.SYS", "old door.sys");
  std::string prefix = "QUILMAR_SOUND=off";
  if (mounted) {
    // Fill what is left, so that only the new DOOR.SYS finds no room.
    shell_output("cat /dev/zero > " + shell_quote(disk + "/filler") + " 2>/dev/null");
  } else {
    // Joined with && in the same shell, so the limit is inherited by quilmar and does not touch
    // the test process. Writing past it also raises SIGXFSZ, which kills a process by default, so
    // status 61 shows that quilmar lived to see the error.
    prefix = "ulimit -f 1 && " + prefix;
  }
  const RedirectedRun run = run_redirected("", disk, prefix);
  EXPECT_EQ(run.status, 61) << (mounted ? "tmpfs" : "file-size limit");
  // A failed write must not have touched the old file: its content is compared whole, not just its
  // presence.
  EXPECT_EQ(read_file(disk + "/DOOR.SYS"), "old door.sys");
  EXPECT_TRUE(leftovers(disk).empty());
  EXPECT_NE(run.output.find("Error 61: Disk Full"), std::string::npos);
  // A mounted directory cannot be removed, so this comes before work is destroyed. The checks
  // above are EXPECTs, which let the test run on to this line when one fails.
  if (mounted) ::umount(disk.c_str());
}

// Faults met at the open: the code, and nothing written or left anywhere.
struct OpenFaultCase {
  const char* what;
  // Called with the directory's path after DORINFO1.DEF is written and before quilmar starts, so
  // it can add to or spoil a working setup.
  std::function<void(const std::string& work)> arrange;
  std::string arguments;
  int status;
  // Compared as a whole vector, so order counts as well: DOOR.SYS stands before DORINFO1.DEF.
  std::vector<std::string> names;  // what the work directory holds afterwards
  // Left null when DOOR.SYS is a directory or absent, which skips the content check.
  const char* door_sys = nullptr;  // what DOOR.SYS still holds, where it is a file
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const OpenFaultCase& c, std::ostream* out) {
  *out << c.what;
}

class TheTargetOrTheSource : public ::testing::TestWithParam<OpenFaultCase> {};

TEST_P(TheTargetOrTheSource, IsNotWhatItShouldBe) {
  const OpenFaultCase& c = GetParam();
  TempDir fresh;
  write_file(fresh / "DORINFO1.DEF", dorinfo_for("JANE"));
  c.arrange(fresh.path());
  EXPECT_EQ(run_redirected(c.arguments, fresh.path(), "QUILMAR_SOUND=off").status, c.status)
      << c.what;
  EXPECT_EQ(directory_names(fresh.path()), c.names) << c.what;
  // The source must survive a refused run unchanged, including the case that names it as a
  // directory.
  EXPECT_EQ(read_file(fresh / "DORINFO1.DEF"), dorinfo_for("JANE")) << c.what;
  if (c.door_sys != nullptr) {
    EXPECT_EQ(read_file(fresh / "DOOR.SYS"), c.door_sys) << c.what;
  }
}

const OpenFaultCase open_fault_cases[] = {
    {"a read-only DOOR.SYS",
     [](const std::string& at) {
       // Renaming over a file asks for write permission on the directory, not on the file, so the
       // kernel alone would let a read-only DOOR.SYS be replaced. Status 75 has to come from
       // quilmar looking at the file.
       write_file(at + "/DOOR.SYS", "old");
       ::chmod((at + "/DOOR.SYS").c_str(), 0444);
     },
     "",
     75,
     {"DOOR.SYS", "DORINFO1.DEF"},
     "old"},
    {"a directory named DOOR.SYS",
     [](const std::string& at) { ::mkdir((at + "/DOOR.SYS").c_str(), 0755); },
     "",
     75,
     {"DOOR.SYS", "DORINFO1.DEF"}},
    {"a missing target directory", [](const std::string&) {}, ". nowhere", 76, {"DORINFO1.DEF"}},
    {"a source directory that is a file",
     [](const std::string&) {},
     "DORINFO1.DEF .",
     76,
     {"DORINFO1.DEF"}},
};

// GoogleTest accepts only letters, digits and underscores in a test name, so the descriptions,
// which contain spaces, go through test_name_of.
INSTANTIATE_TEST_SUITE_P(Faults, TheTargetOrTheSource, ::testing::ValuesIn(open_fault_cases),
                         [](const auto& info) { return test_name_of(info.param.what); });

TEST_F(Faults, ATargetDirectoryTheUserMayNotWrite) {
  // Only root can switch to another user with setpriv.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the case as another user";
  // The unprivileged user needs to reach everything but the target.
  ::chmod(work.path().c_str(), 0755);
  // The user nobody may be unable to reach the build directory, so a copy of the binary is run
  // from work, which was just opened to others.
  const std::string binary = work / "quilmar";
  shell_output("cp " + shell_quote(QUILMAR_BINARY) + " " + shell_quote(binary));
  ::mkdir((work / "target").c_str(), 0755);
  // The target belongs to root with mode 0755, so nobody can enter it but not create a file there.
  // Clearing the supplementary groups keeps root's groups from granting access after all.
  const RedirectedRun run = run_redirected(
      ". target", work.path(),
      "QUILMAR_SOUND=off setpriv --reuid=nobody --regid=nogroup --clear-groups", binary);
  // The same status as for a DOOR.SYS that cannot be replaced; 76 is what the table above expects
  // when a path is missing or is no directory.
  EXPECT_EQ(run.status, 75);
  EXPECT_TRUE(directory_names(work / "target").empty());
}

// A signal during each of the three alarms leaves the terminal as it was and ends quilmar
// by that signal.
struct SignalCase {
  // Used unchanged as the test's name suffix, so it may hold only letters and digits.
  const char* name;
  int signal_number;
  // Compared as text in the test: "path-error wait" leaves out the source file, "siren" sends the
  // signal without waiting for the key prompt, and other text is handled as the trap wait.
  const char* phase;
};

void PrintTo(const SignalCase& c, std::ostream* out) {
  *out << c.name;
}

class SignalsDuringAlarms : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalsDuringAlarms, LeaveTheTerminalAsItWas) {
  const SignalCase& c = GetParam();
  TempDir work;
  ::mkdir((work / "node1").c_str(), 0755);
  const std::string phase = c.phase;
  // The same directory is source and target, so one leftovers check at the end covers both.
  std::string arguments = "node1 node1";
  std::string shown = "Error in Dorinfo1.def pathname";
  // Without a DORINFO1.DEF the run stops at the path error. The other two phases need a file that
  // opens but ends after one line, which leads to Error 62.
  if (phase != "path-error wait") {
    write_file(work / "node1/DORINFO1.DEF", "one line\r\n");
    shown = "Error 62";
  }
  TmuxSession session(run_and_record(quilmar_command() + " " + arguments, work.path()) +
                      "printf 'AFTER'\n");
  ASSERT_TRUE(session.wait_for_text(shown));
  // The recorded command runs inside tmux, so quilmar is no child of this test; its process id has
  // to be found through the pane's shell.
  const std::string pane =
      trimmed(shell_output("tmux -S " + shell_quote(session.directory() + "/tmux.socket") +
                           " display -p -t 0 '#{pane_pid}'"));
  // The pane's shell has one child: quilmar (or the emulator running it).
  const std::string pid = trimmed(shell_output("pgrep -n -P " + pane));
  // Must stop the test here, as std::stoi throws on an empty string.
  ASSERT_FALSE(pid.empty());
  // The signal has to land in the phase under test. If the key wait had already begun, the siren
  // case would pass while testing the wrong phase.
  if (phase == "siren") {
    // The report is drawn just before the first tone, and the siren lasts until the wait.
    ASSERT_FALSE(waiting_for_a_key(session)) << "the siren was over before the report showed";
  } else {
    ASSERT_TRUE(wait_for_the_key_wait(session));
  }
  ASSERT_EQ(::kill(std::stoi(pid), c.signal_number), 0);
  ASSERT_TRUE(session.wait_for("status", 5000));
  // A shell reports a child killed by signal n as 128 + n: 129 for SIGHUP, 130 for SIGINT, 143 for
  // SIGTERM.
  EXPECT_EQ(trimmed(session.file("status")), std::to_string(128 + c.signal_number));
  EXPECT_EQ(session.file("stty.before"), session.file("stty.after"));
  ASSERT_TRUE(session.wait_for_text("AFTER"));
  // What the shell writes next comes in the terminal's own colours, with auto-wrap back on.
  const TerminalScreen screen = session.screen();
  // The cursor counts from 1 and the screen from 0, and the cursor stands one cell past the text.
  // After AFTER in columns 1 to 5 the cursor is at column 6, and index 6 - 2 = 4 is the R.
  const auto [row, column] = session.cursor();
  const TerminalCell& after =
      screen[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 2)];
  EXPECT_EQ(after.glyph, "R");
  // Here -1 stands for the terminal's default colour; another value would mean that the report's
  // colours leaked into the shell.
  EXPECT_EQ(after.foreground, -1);
  EXPECT_EQ(after.background, -1);
  EXPECT_EQ(trimmed(shell_output("tmux -S " + shell_quote(session.directory() + "/tmux.socket") +
                                 " display -p -t 0 '#{wrap_flag}'")),
            "1");
  EXPECT_TRUE(leftovers(work / "node1").empty());
}

const SignalCase signal_cases[] = {
    {"IntDuringSiren", SIGINT, "siren"},
    {"TermDuringSiren", SIGTERM, "siren"},
    {"HupDuringSiren", SIGHUP, "siren"},
    {"IntDuringPathErrorWait", SIGINT, "path-error wait"},
    {"TermDuringPathErrorWait", SIGTERM, "path-error wait"},
    {"HupDuringPathErrorWait", SIGHUP, "path-error wait"},
    {"IntDuringTrapWait", SIGINT, "trap wait"},
    {"TermDuringTrapWait", SIGTERM, "trap wait"},
    {"HupDuringTrapWait", SIGHUP, "trap wait"},
};

INSTANTIATE_TEST_SUITE_P(Signals, SignalsDuringAlarms, ::testing::ValuesIn(signal_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The number (from 1) of the first write call, among all writes in an strace log, that goes to
// the temporary DOOR.SYS; 0 when there is none.
int numbered_write_to_temporary(const std::string& trace) {
  std::istringstream lines(trace);
  // Stays empty until the temporary file is opened, so earlier writes are counted but cannot
  // match.
  std::string temporary_descriptor;
  int writes = 0;
  for (std::string line; std::getline(lines, line);) {
    // strace pads the process id with blanks.
    const std::size_t call = line.find_first_not_of(' ', line.find(' '));
    if (line.compare(call, 7, "openat(") == 0 && line.find("/.DOOR.SYS.") != std::string::npos) {
      // The result follows the last "= ": a line ending in ") = 5" gives "5". A failed open gives
      // text starting with -1, which equals no descriptor in a write call.
      temporary_descriptor = line.substr(line.rfind("= ") + 2);
    } else if (line.compare(call, 6, "write(") == 0) {
      // Writes to other descriptors count too, because strace's when= counts write calls whatever
      // their target. Two writes to descriptor 2 before the first to the temporary file make the
      // result 3.
      ++writes;
      const std::size_t comma = line.find(',', call);
      // The six characters of "write(" are skipped and the text up to the comma is the descriptor,
      // so "write(5, ..." yields "5".
      if (!temporary_descriptor.empty() &&
          line.substr(call + 6, comma - call - 6) == temporary_descriptor) {
        return writes;
      }
    }
  }
  return 0;
}

// strace holds the write of DOOR.SYS's temporary file, while the test
// ends quilmar with a signal: the temporary file goes, and the old DOOR.SYS stays whole.
TEST(SignalDuringTheWrite, LeavesTheOldDoorSysAndNoTemporary) {
  if (!emulator().empty()) GTEST_SKIP() << "strace would trace the emulator, not the program";
  TempDir work;
  write_file(work / "DORINFO1.DEF", published_dorinfo());
  write_file(work / "DOOR.SYS", "old door.sys");
  // A first run finds which write is DOOR.SYS's: a sanitizer runtime writes before it.
  TempDir elsewhere;
  // The trace lives outside work, so that it is not taken for something quilmar left there.
  const std::string trace = elsewhere / "trace";
  shell_output("cd " + shell_quote(work.path()) + " && strace -f -o " + shell_quote(trace) +
               " -e trace=openat,write " + quilmar_command() + " . . </dev/null >/dev/null 2>&1");
  // The first run replaced DOOR.SYS, so the old content is put back for the run that is
  // interrupted.
  write_file(work / "DOOR.SYS", "old door.sys");
  const int write_number = numbered_write_to_temporary(read_file(trace));
  ASSERT_GT(write_number, 0) << "no write to a temporary DOOR.SYS in the trace";
  // The delay is in microseconds, so the chosen write is held for two seconds before it enters the
  // kernel. With exec, strace takes over the shell's process id, and waitpid below sees how strace
  // itself ended.
  const std::string command = "cd " + shell_quote(work.path()) +
                              " && exec strace -f -o /dev/null -e trace=write"
                              " -e inject=write:delay_enter=2000000:when=" +
                              std::to_string(write_number) + " " + quilmar_command() +
                              " . . </dev/null >/dev/null 2>&1";
  std::vector<std::string> words = {"/bin/sh", "-c", command};
  std::vector<char*> arguments;
  // The pointers refer into words, which must stay unchanged until the spawn; the list has to end
  // with a null pointer.
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  pid_t tracer = -1;
  ASSERT_EQ(posix_spawn(&tracer, "/bin/sh", nullptr, nullptr, arguments.data(), environ), 0);
  // The temporary file's name carries quilmar's process id.
  pid_t writer = -1;
  // Bounds the search, so a run that creates no temporary file fails the test instead of hanging
  // it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (writer < 0 && std::chrono::steady_clock::now() < deadline) {
    for (const std::string& name : directory_names(work.path())) {
      // The prefix ".DOOR.SYS." has ten characters, so ".DOOR.SYS.4321" gives 4321; std::stoi
      // stops at the first character that is no digit.
      if (name.rfind(".DOOR.SYS.", 0) == 0) writer = std::stoi(name.substr(10));
    }
    // Polling every 10 ms leaves nearly the whole two-second delay for sending the signal.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_GT(writer, 0) << "no temporary DOOR.SYS appeared";
  // The signal goes to quilmar, not to strace, while the write is still held back.
  ASSERT_EQ(::kill(writer, SIGTERM), 0);
  int status = 0;
  ::waitpid(tracer, &status, 0);
  // strace ends as its tracee did: by the same signal.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(read_file(work / "DOOR.SYS"), "old door.sys");
  EXPECT_TRUE(leftovers(work.path()).empty());
}

// Starts one conversion and returns without waiting, so that several can overlap. The caller must
// reap the returned process with waitpid.
pid_t start_conversion(const std::string& source, const std::string& target) {
  std::vector<std::string> words = {QUILMAR_BINARY, source, target};
  // The emulator becomes the program and quilmar its first argument. This must precede the loop
  // below, because inserting moves the strings that the pointers refer to.
  if (!emulator().empty()) words.insert(words.begin(), emulator());
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input and output go to /dev/null; standard error is still inherited, so messages
  // there reach the test log.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

TEST(Concurrency, EightConversionsIntoOneDirectoryNeverMix) {
  TempDir work;
  const std::string target = work / "doors";
  ::mkdir(target.c_str(), 0755);
  // The contents DOOR.SYS may legally have: one complete result per node.
  std::set<std::string> complete;
  for (int node = 1; node <= 8; ++node) {
    const std::string source = work / ("node" + std::to_string(node));
    ::mkdir(source.c_str(), 0755);
    // Length and letter both differ by node, from 600 times 'b' for node 1 to 4800 times 'i' for
    // node 8, so a blend or a cut-off file matches no member of complete.
    write_file(source + "/DORINFO1.DEF",
               dorinfo_for("CALLER" + std::to_string(node), std::string(600 * node, 'a' + node)));
    // Each node alone first: the complete file it must give.
    const std::string alone = work / ("alone" + std::to_string(node));
    ::mkdir(alone.c_str(), 0755);
    int status = 0;
    ::waitpid(start_conversion(source, alone), &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    complete.insert(read_file(alone + "/DOOR.SYS"));
    expect_strict_reader_accepts(read_file(alone + "/DOOR.SYS"), "50");
  }
  std::atomic<bool> running = true;
  std::atomic<int> mixed = 0;
  // Reads DOOR.SYS without pause while the conversions replace it, to catch a state that is gone
  // again by the end of a round.
  std::thread reader([&] {
    while (running) {
      const std::string seen = read_file(target + "/DOOR.SYS");
      // An empty read is not counted, since there is no DOOR.SYS until the first conversion has
      // finished.
      if (!seen.empty() && complete.count(seen) == 0) ++mixed;
    }
  });
  // The checks in this loop have to stay EXPECTs: an ASSERT would return with the reader still
  // joinable, and destroying a joinable std::thread ends the program.
  for (int round = 0; round < 50; ++round) {
    std::vector<pid_t> children;
    for (int node = 1; node <= 8; ++node) {
      children.push_back(start_conversion(work / ("node" + std::to_string(node)), target));
    }
    for (pid_t child : children) {
      int status = 0;
      ::waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    // Whichever conversion finishes last wins, so any one of the eight results is right.
    EXPECT_EQ(complete.count(read_file(target + "/DOOR.SYS")), 1u) << "round " << round;
    EXPECT_EQ(directory_names(target), (std::vector<std::string>{"DOOR.SYS"})) << "round " << round;
  }
  // Must come before join, or the reader would loop forever. After join no other thread touches
  // mixed, so its value is final.
  running = false;
  reader.join();
  EXPECT_EQ(mixed, 0) << "a reader saw a DOOR.SYS that no single conversion wrote";
}

}  // namespace
}  // namespace quilmar::testing

// Nothing lost, whichever system call fails: a successful conversion over an old DOOR.SYS is
// run once per call it makes, with that one call failing (EIO, and ENOSPC for the calls that
// write, create, close or rename), on the Release binary under strace.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/end_to_end.h"
#include "support/drop_files.h"
#include "support/temp_dir.h"

// The program has to declare this itself under POSIX; it is handed to posix_spawn so that the
// children inherit the test's environment.
extern char** environ;

namespace quilmar::testing {
namespace {

const std::string old_door_sys = "old door.sys";

struct Fault {
  std::string call;
  // Counted per name because strace's `when=` counts that way.
  int number;  // the how-manieth call of that name, from 1
  const char* error;
};

// One work directory per run: a node with DORINFO1.DEF and a door directory with an old
// DOOR.SYS.
void lay_out(const std::string& directory) {
  ::mkdir(directory.c_str(), 0755);
  ::mkdir((directory + "/node1").c_str(), 0755);
  ::mkdir((directory + "/doors").c_str(), 0755);
  // The runs overlap and each may replace DOOR.SYS, so none can share a directory with another.
  write_file(directory + "/node1/DORINFO1.DEF", published_dorinfo());
  write_file(directory + "/doors/DOOR.SYS", old_door_sys);
  ::chmod((directory + "/doors/DOOR.SYS").c_str(), 0640);
}

// Returns as soon as the shell is started; the caller must wait for the process id. The argument
// pointers lead into `words`, which therefore has to live until posix_spawn returns, and the null
// pointer ends the list.
pid_t start(const std::string& command) {
  std::vector<std::string> words = {"/bin/sh", "-c", command};
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  pid_t child = -1;
  posix_spawn(&child, "/bin/sh", nullptr, nullptr, arguments.data(), environ);
  return child;
}

// `timeout` stands outside strace, so a run that hangs on a failed call ends after 60 seconds with
// a status other than 0. `options` goes in unquoted, so a path in it must already be quoted.
std::string strace_command(const std::string& directory, const std::string& options) {
  return "cd " + shell_quote(directory) + " && QUILMAR_SOUND=off timeout 60 strace -f -qq " +
         options + " " + quilmar_command() + " node1 doors </dev/null >/dev/null 2>&1";
}

// The system calls of one successful run, by name, in the order made.
std::vector<std::string> calls_of_a_good_run(const std::string& directory) {
  // The trace lies beside the run's directory, not in it.
  const std::string trace = directory + "/../trace";
  int status = -1;
  ::waitpid(start(strace_command(directory, "-o " + shell_quote(trace))), &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run without faults";
  std::vector<std::string> calls;
  std::istringstream lines(read_file(trace));
  for (std::string line; std::getline(lines, line);) {
    // strace pads the process id with blanks.
    const std::size_t start_of_call = line.find_first_not_of(' ', line.find(' '));
    const std::size_t paren = line.find('(', start_of_call);
    // A line such as "1234  openat(AT_FDCWD, ..." gives openat. Lines with +++ report an exit and
    // those with --- a signal; "<..." is the second half of a call whose first half has already
    // been counted.
    if (line.compare(start_of_call, 3, "+++") == 0 || line.compare(start_of_call, 3, "---") == 0 ||
        line.compare(start_of_call, 4, "<...") == 0 || paren == std::string::npos) {
      continue;
    }
    calls.push_back(line.substr(start_of_call, paren - start_of_call));
  }
  return calls;
}

bool writes_creates_closes_or_renames(const std::string& call) {
  static const std::set<std::string> calls = {"write",     "pwrite64", "openat",   "open",
                                              "close",     "rename",   "renameat", "renameat2",
                                              "fallocate", "ftruncate"};
  return calls.count(call) != 0;
}

TEST(FaultInjection, EveryFailingCallLosesNothing) {
#ifdef QUILMAR_SANITIZE
  GTEST_SKIP() << "the sanitizer runtime's own calls would be injected too";
#endif
  if (!emulator().empty()) GTEST_SKIP() << "strace would trace the emulator, not the program";
  TempDir scratch;
  lay_out(scratch / "good");
  const std::vector<std::string> calls = calls_of_a_good_run(scratch / "good");
  const std::string new_door_sys = read_file(scratch / "good/doors/DOOR.SYS");
  // The fault runs are compared with this file, so the test stops here if it is wrong.
  ASSERT_EQ(new_door_sys, published_door_sys());

  std::vector<Fault> faults;
  std::map<std::string, int> seen;
  for (const std::string& call : calls) {
    // The calls write, close, write are numbered write 1, close 1, write 2. All three are in the
    // set that also gets ENOSPC, so they make six faults.
    const int number = ++seen[call];
    faults.push_back({call, number, "EIO"});
    if (writes_creates_closes_or_renames(call)) faults.push_back({call, number, "ENOSPC"});
  }

  // The failing runs wait out their reports, so many run at once.
  constexpr std::size_t at_once = 32;
  int survived = 0;
  // A batch is started in full and then waited for in full before the next one begins, so at most
  // 32 runs exist at a time.
  for (std::size_t first = 0; first < faults.size(); first += at_once) {
    std::vector<std::pair<std::size_t, pid_t>> running;
    for (std::size_t index = first; index < std::min(faults.size(), first + at_once); ++index) {
      const Fault& fault = faults[index];
      const std::string directory = scratch / ("run" + std::to_string(index));
      lay_out(directory);
      // The second write failing with EIO reads inject=write:error=EIO:when=2.
      const std::string inject = "-o /dev/null -e inject=" + fault.call + ":error=" + fault.error +
                                 ":when=" + std::to_string(fault.number);
      // The index stays with the process id so that the result can be matched to its fault and
      // directory later.
      running.emplace_back(index, start(strace_command(directory, inject)));
    }
    for (const auto& [index, child] : running) {
      const Fault& fault = faults[index];
      const std::string what = fault.call + " #" + std::to_string(fault.number) + " " + fault.error;
      const std::string directory = scratch / ("run" + std::to_string(index));
      int status = -1;
      ::waitpid(child, &status, 0);
      // A run ended by a signal gets -1, which matches neither the 0 nor the 57 tested below.
      const int exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      const std::string door_sys = read_file(directory + "/doors/DOOR.SYS");
      // A mixed, cut or missing file fails here, whatever the status was.
      EXPECT_TRUE(door_sys == old_door_sys || door_sys == new_door_sys)
          << what << ": DOOR.SYS is neither the old nor the new file";
      EXPECT_EQ(directory_names(directory + "/doors"), (std::vector<std::string>{"DOOR.SYS"}))
          << what << ": something was left beside DOOR.SYS";
      // Some faults do not stop the conversion. Status 0 is accepted only with the new file in
      // place, while another status may go with either file, since a call can also fail after the
      // replacement.
      if (exit_status == 0) {
        EXPECT_EQ(door_sys, new_door_sys) << what << ": status 0 without the new DOOR.SYS";
        ++survived;
      }
      // If the mode cannot be set, the run must fail and keep the old file, unlike a failed change
      // of owner, which it has to get over.
      if (fault.call == "fchmod") {
        EXPECT_EQ(exit_status, 57) << what;
        EXPECT_EQ(door_sys, old_door_sys) << what;
      }
      if (fault.call == "fchown") {
        EXPECT_EQ(exit_status, 0) << what << ": a file system without owners is no failure";
      }
    }
  }
  std::cout << "injected " << faults.size() << " faults into " << calls.size() << " system calls; "
            << survived << " runs still converted" << std::endl;
  // Puts the number of faults into googletest's report file, where it can be read without the
  // console output.
  RecordProperty("faults_injected", static_cast<int>(faults.size()));
}

}  // namespace
}  // namespace quilmar::testing

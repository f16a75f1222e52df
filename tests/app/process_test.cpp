/*
 * Tests two things: how the command line becomes the tail text that the program reads, and where a
 * failure goes when a program run breaks off. The failure tests pass a small program to
 * run_program, which returns the exit status, then look at the screen, the files and the recorded
 * keyboard calls. Error handlers are plain functions without captures, so they report what they
 * saw through the globals that the fixture resets before each test.
 */
#include "app/process.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/program_state.h"
#include "host/host.h"
#include "services/console.h"
#include "services/dos/dos_error.h"
#include "services/files.h"
#include "support/program_fixture.h"
#include "support/temp_dir.h"

namespace quilmar {
namespace {

using testing::ProgramFixture;
using testing::screen_row;

// Arguments are joined with one blank each and put in capitals.
TEST(CommandTail, FromTheArguments) {
  struct Case {
    std::vector<std::string> arguments;
    const char* tail;
  };
  // Leading blanks go, but a leading tab and trailing blanks stay. Only ASCII letters change case
  // here, so the byte E9 is kept. A carriage return ends the text, also for later arguments:
  // "one\rtwo" and "three" give "ONE".
  const Case cases[] = {
      {{"   c:\\bbs\\  d:\\doors\\ "}, "C:\\BBS\\  D:\\DOORS\\ "},
      {{"c:\\bbs", "d:\\doors"}, "C:\\BBS D:\\DOORS"},
      {{"", "", "x"}, "X"},  // empty arguments still give their blanks, which are then skipped
      {{}, ""},
      {{"   "}, ""},
      {{"\tc:\\bbs"}, "\tC:\\BBS"},
      {{"caf\xe9", "a-z"}, "CAF\xe9 A-Z"},
      {{"one\rtwo", "three"}, "ONE"},
      {{"/srv/bbs/node1", "/srv/doors/game"}, "/SRV/BBS/NODE1 /SRV/DOORS/GAME"},
  };
  for (const Case& c : cases) {
    set_command_line(c.arguments);
    // Every call builds the same text again.
    const Text first = command_tail_text();
    EXPECT_EQ(first, c.tail);
    EXPECT_EQ(command_tail_text(), first);
  }
  // The command line is state outside the test, so it is emptied again for whatever runs next in
  // this process.
  set_command_line({});
}

// A tail as DOS stores it is split by the DOS rules alone: two words of it are never the two
// directories whole, and its letters and blanks are those of the tail.
TEST(CommandTail, AsTheOperatingSystemStoresIt) {
  struct Case {
    const char* tail;
    const char* text;
    const char* as_typed;
  };
  // Both results lose the leading blanks and what follows a carriage return; only the text is put
  // in capitals, while the typed tail keeps its letter case.
  const Case cases[] = {
      {" c:\\bbs d:\\doors", "C:\\BBS D:\\DOORS", "c:\\bbs d:\\doors"},
      {"   node1   doors ", "NODE1   DOORS ", "node1   doors "},
      {"", "", ""},
      {" \\bbs\\node1\\ \\doors\\\r ignored", "\\BBS\\NODE1\\ \\DOORS\\",
       "\\bbs\\node1\\ \\doors\\"},
  };
  for (const Case& c : cases) {
    set_command_tail(c.tail);
    EXPECT_EQ(command_tail_text(), c.text) << c.tail;
    EXPECT_EQ(command_line().typed_tail, c.as_typed) << c.tail;
    EXPECT_FALSE(command_line().directories.has_value()) << c.tail;
  }
  // Arguments again: two of them are the directories whole.
  set_command_line({"node1", "doors"});
  EXPECT_TRUE(command_line().directories.has_value());
  set_command_line({});
}

// Set by the test sequences and handlers below.
int statements_after_failure = 0;
// Still none after a run means that the handler was not called.
DosError code_seen_by_handler = DosError::none;
DosError code_after_an_operation = DosError::none;

// The error is thrown one call below the program's step, so it has to unwind through a caller that
// does not catch it.
void raise_then_continue() {
  screen_clear();
  throw RunError(DosError::input_past_end);
}

// Takes the code over as the exit status, so error 62 ends the run with 62.
void handler_that_reports() {
  code_seen_by_handler = current_error();
  screen_locate(18, 18);
  screen_print_line("handled");
  // The code stays while the handler works: other operations do not clear it.
  code_after_an_operation = current_error();
  set_exit_status(code_number(current_error()));
  program_end();
}

void handler_that_fails() {
  // Recorded before the failing call, so the test can tell that the handler was entered with the
  // first error.
  code_seen_by_handler = current_error();
  screen_locate(99, 1);  // raises 5 while the handler runs
}

class FailureHandOver : public ProgramFixture {
 protected:
  // The globals outlive a test, and a value left by an earlier one could make a later check pass
  // or fail wrongly.
  void SetUp() override {
    ProgramFixture::SetUp();
    statements_after_failure = 0;
    code_seen_by_handler = DosError::none;
    code_after_an_operation = DosError::none;
  }
};

TEST_F(FailureHandOver, ARunErrorGoesToTheHandlerAndTheStepIsAbandoned) {
  const int status = run_program([] {
    set_error_trap(handler_that_reports);
    EXPECT_EQ(current_error(), DosError::none);
    raise_then_continue();
    // Runs only if control came back after the error; the count of 0 below shows that the step was
    // given up.
    ++statements_after_failure;
  });
  EXPECT_EQ(status, 62);
  EXPECT_EQ(code_seen_by_handler, DosError::input_past_end);
  EXPECT_EQ(code_after_an_operation, DosError::input_past_end);
  EXPECT_EQ(statements_after_failure, 0);
  // Columns count from 1 and the string from 0: column 18 is index 17, and "handled" has 7
  // letters.
  EXPECT_EQ(screen_row(18).substr(17, 7), "handled");
  EXPECT_EQ(current_error(), DosError::none);  // program_end cleared it
}

TEST_F(FailureHandOver, AFailureInsideTheHandlerGoesToTheDefaultReport) {
  const int status = run_program([] {
    set_error_trap(handler_that_fails);
    raise_then_continue();
  });
  EXPECT_EQ(status, 255);
  // Still the first error: a second entry into the handler for error 5 would have replaced it.
  EXPECT_EQ(code_seen_by_handler, DosError::input_past_end);
  EXPECT_EQ(screen_row(2).substr(0, 32), "Error 5 while reporting error 62");
  EXPECT_TRUE(keyboard.waits.empty());  // no prompt without a terminal
}

// An exception that is not a RunError passes the trap by, although one is set: the handler's code
// stays none and the status is 255.
TEST_F(FailureHandOver, AnInternalFailureGoesToTheDefaultReport) {
  const int status = run_program([] {
    set_error_trap(handler_that_reports);
    throw std::logic_error("damaged state");
  });
  EXPECT_EQ(status, 255);
  EXPECT_EQ(code_seen_by_handler, DosError::none);
  EXPECT_EQ(screen_row(2).substr(0, 31), "Internal failure: damaged state");
}

TEST_F(FailureHandOver, TheDefaultReportPromptsOnATerminal) {
  NoTerminal seen_by_a_person(true, true);
  host.install(settings, nullptr, &seen_by_a_person);
  // With a terminal the report asks for a key; the handler failure test above, without one,
  // expects no wait.
  keyboard.terminal = true;
  const int status = run_program([] { throw std::logic_error("x"); });
  EXPECT_EQ(status, 255);
  EXPECT_EQ(screen_row(4).substr(0, 31), "Hit any key to return to system");
  EXPECT_EQ(keyboard.discards, 1);
  ASSERT_EQ(keyboard.waits.size(), 1u);
  // No deadline, so the report stays up until a key is typed.
  EXPECT_FALSE(keyboard.waits[0].deadline_ns.has_value());
}

// The old DOOR.SYS must survive a run that fails after writing a line. The directory listing also
// shows that no temporary is left, and the free number 1 that the file was closed.
TEST_F(FailureHandOver, FilesOpenAtTheFailureAreClosedAndOutputIsNotPutInPlace) {
  testing::write_file(dir / "DOOR.SYS", "old");
  const int status = run_program([] {
    set_error_trap(handler_that_reports);
    file_open_output("DOOR.SYS", 1);
    file_write_line(1, "new");
    throw RunError(DosError::io_error);
  });
  EXPECT_EQ(status, 57);
  EXPECT_EQ(code_seen_by_handler, DosError::io_error);
  EXPECT_EQ(testing::read_file(dir / "DOOR.SYS"), "old");
  EXPECT_EQ(testing::directory_names(dir.path()), (std::vector<std::string>{"DOOR.SYS"}));
  EXPECT_EQ(file_free_number(), 1);
}

// The counterpart of the test above: a regular end puts the output in place over nothing, the line
// ended by CR LF. With no exit status set, the run ends with 0.
TEST_F(FailureHandOver, ProgramEndClosesFilesAndEndsWithZero) {
  const int status = run_program([] {
    set_error_trap(handler_that_reports);
    file_open_output("DOOR.SYS", 1);
    file_write_line(1, "new");
    program_end();
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(testing::read_file(dir / "DOOR.SYS"), "new\r\n");
}

}  // namespace
}  // namespace quilmar

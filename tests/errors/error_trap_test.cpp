/*
 * Checks how a failed run ends: the one-line report, the exit code, the two rows written on the
 * screen, and the siren with the wait after it. The fixture tests put a DORINFO1.DEF in dir, or
 * leave it out, run the program, and then read back the console, the recorded tones and the
 * keyboard's recorded waits. The input of eleven lines, which ends in error 62, also drives the
 * timing tests.
 */
#include "errors/error_trap.h"

#include <gtest/gtest.h>

#include "errors/message_table.h"
#include "services/dos/pc_timer.h"
#include "support/drop_files.h"
#include "support/program_fixture.h"
#include "support/report_tones.h"

namespace quilmar::testing {
namespace {

// At namespace scope so that the c_str() kept in a case below stays valid.
const std::string eleven_lines = eleven_line_dorinfo();

class ErrorTrap : public ProgramFixture {};

TEST(FailureReport, TheCodeItsWordsTheSubjectAndTheHostsReason) {
  struct Case {
    Failure failure;
    std::string line;
  };
  // An empty subject or reason takes its colon with it: the code alone leaves no trailing ": ".
  const Case cases[] = {
      {{DosError::path_not_found, "nod1/DORINFO1.DEF"},
       "error 76 (Path Not Found): nod1/DORINFO1.DEF"},
      {{DosError::path_file_access_error}, "error 75 (Path/File Access Error)"},
      {{DosError::io_error, "/srv/doors/node1/DOOR.SYS", "Input/output error"},
       "error 57 (I/O Error): /srv/doors/node1/DOOR.SYS: Input/output error"},
      // The words as the table has them, irregular capitals included.
      {{DosError::invalid_operation_on_null_index, "x"},
       "error 87 (Invalid Oper'n on Null Index): x"},
      // A code without a message row: the number alone.
      {{DosError::type_mismatch}, "error 13"},
      {{DosError::type_mismatch, "QUILMAR_NODE=\"0\""}, "error 13: QUILMAR_NODE=\"0\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(failure_report(c.failure), c.line) << code_number(c.failure.code);
  }
}

TEST_F(ErrorTrap, ReportsACodeWithAMessage) {
  struct Case {
    const char* what;
    const char* dorinfo;  // nullptr: no DORINFO1.DEF
    std::vector<std::string> arguments;
    int code;
    const char* message;
  };
  const Case cases[] = {
      {"a file of eleven lines", eleven_lines.c_str(), {}, 62, "Error 62: Input Past End of File"},
      {"no DORINFO1.DEF and no directories", nullptr, {}, 53, "Error 53: File Not Found"},
      {"a one-word command line", nullptr, {"node1"}, 5, "Error 5: Illegal Function Call"},
  };
  for (const Case& c : cases) {
    // The fixture is set up once for the whole test, so each case clears what the run before it
    // left.
    reset_run_state();
    if (c.dorinfo != nullptr) write_file(dir / "DORINFO1.DEF", c.dorinfo);
    EXPECT_EQ(run_program_with(c.arguments), c.code) << c.what;
    const std::string message = c.message;
    // Both end columns count: "Error 53: File Not Found" has 24 characters and fills columns 18 to
    // 17 + 24 = 41.
    EXPECT_EQ(screen_text(18, 18, 17 + static_cast<int>(message.size())), message) << c.what;
    const std::string request =
        "Communicate to author or SysOp about error  " + std::to_string(c.code) + " ";
    EXPECT_EQ(screen_text(19, 18, 17 + static_cast<int>(request.size())), request) << c.what;
    // Written in the colours in force: yellow on blue after the title screen.
    EXPECT_EQ(console_cell_attribute(18, 18), 0x1E) << c.what;
    EXPECT_EQ(console_cursor(), std::make_pair(20, 1)) << c.what;
    // The next case may need the file to be absent.
    remove_file(dir / "DORINFO1.DEF");
  }
}

TEST_F(ErrorTrap, ACodeWithoutAMessageLeavesRowEighteen) {
  write_file(dir / "DORINFO1.DEF", dorinfo_with({{12, "1.5%"}}));
  EXPECT_EQ(run_program_with({}), 13);
  // Row 18 still shows the inside of the title frame.
  EXPECT_EQ(screen_text(18, 9, 70), "\xB3" + std::string(60, ' ') + "\xB3");
  // Columns 18 to 64 hold the 47 characters of the request, the blank after the number included.
  EXPECT_EQ(screen_text(19, 18, 64), "Communicate to author or SysOp about error  13 ");
}

TEST_F(ErrorTrap, SoundsTheSirenThenWaitsFiftyFiveTicks) {
  write_file(dir / "DORINFO1.DEF", eleven_lines);
  run_program_with({});
  const ReportTones& siren = error_report_siren();
  ASSERT_EQ(tones.played.size(), siren.count());
  // Starts are compared relative to the first tone, so the time the run takes to reach the siren
  // does not matter.
  const std::int64_t siren_start = tones.played.front().start_ns;
  for (std::size_t index = 0; index < tones.played.size(); ++index) {
    EXPECT_EQ(tones.played[index].frequency_hz, siren.frequencies_hz[index]) << index;
    EXPECT_EQ(tones.played[index].length_tick_32nds, siren.length_tick_32nds) << index;
    EXPECT_EQ(tones.played[index].start_ns,
              siren_start + tick_32nds_to_ns(siren.start_tick_32nds(index)));
  }
  // The wait begins while the last tone sounds, 1/32 tick before the one before it ends.
  ASSERT_EQ(keyboard.waits.size(), 1u);
  const FakeKeyboard::Wait& wait = keyboard.waits[0];
  EXPECT_EQ(wait.started_ns,
            siren_start + tick_32nds_to_ns(siren.start_tick_32nds(siren.count() - 1) - 1));
  // 55 timer ticks of about 54.9 ms are about 3.02 seconds.
  EXPECT_EQ(*wait.deadline_ns - wait.started_ns, ticks_to_ns(55));
  EXPECT_EQ(wait.ended_ns, *wait.deadline_ns);
  EXPECT_GE(tones.silenced, 1);  // the end of the program silences the speaker
}

TEST_F(ErrorTrap, AKeyCutsTheWaitShort) {
  write_file(dir / "DORINFO1.DEF", eleven_lines);
  keyboard.key_at_ns = clock.now + 2'500'000'000;  // after the siren, during the wait
  // The key shortens the wait only; the exit code is still the error's.
  EXPECT_EQ(run_program_with({}), 62);
  ASSERT_EQ(keyboard.waits.size(), 1u);
  EXPECT_EQ(keyboard.waits[0].ended_ns, *keyboard.key_at_ns);
}

TEST(MessageTable, TextsAsTheOperatorsKnowThem) {
  EXPECT_EQ(error_messages[0].code, DosError::syntax_error);
  EXPECT_EQ(error_messages[38].text, "Error 87: Invalid Oper'n on Null Index");
  std::size_t longest = 0;
  for (const ErrorMessage& message : error_messages) {
    // Each text repeats its own code, so a row whose code and words drift apart fails here.
    const std::string prefix = "Error " + std::to_string(code_number(message.code)) + ": ";
    EXPECT_EQ(message.text.substr(0, prefix.size()), prefix);
    EXPECT_NE(message.text.back(), ' ');
    longest = std::max(longest, message.text.size());
  }
  // From column 18 a text of 40 characters ends in column 57, inside the title frame's right edge
  // at column 70.
  EXPECT_EQ(longest, 40u);
}

}  // namespace
}  // namespace quilmar::testing

#include "services/reset_at_restart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/console.h"
#include "services/dos/dos_error.h"
#include "support/drop_files.h"
#include "support/program_fixture.h"

namespace quilmar::testing {
namespace {

// A speaker whose tenth tone fails: the siren or the chirp breaks off in its middle.
class ToneOutputFailingMidway : public RecordingToneOutput {
 public:
  void play(const ScheduledTone& tone) override {
    if (played.size() == 9) raise_failure(DosError::device_fault);
    RecordingToneOutput::play(tone);
  }
};

// What one run of the program showed and did, its times counted from its start.
struct RunRecord {
  int status = -1;
  std::vector<std::string> rows;
  std::vector<unsigned char> attributes;
  std::pair<int, int> cursor;
  std::vector<std::pair<std::int64_t, int>> tones;  // start, frequency
  std::vector<std::int64_t> wait_lengths_ns;
  std::vector<std::string> reports;
  std::vector<std::string> node_files;

  bool operator==(const RunRecord&) const = default;
};

void PrintTo(const RunRecord& record, std::ostream* out) {
  *out << "status " << record.status << ", " << record.tones.size() << " tones, reports:";
  for (const std::string& line : record.reports) *out << " [" << line << "]";
  *out << ", rows:\n";
  for (const std::string& row : record.rows) *out << "  |" << row << "|\n";
}

// Shows nothing, and keeps the lines for the error stream.
class ReportingTerminal : public NoTerminal {
 public:
  explicit ReportingTerminal(bool colour) : NoTerminal(colour) {}
  void report(std::string_view line) override { reports.emplace_back(line); }
  std::vector<std::string> reports;
};

// A run that fails in the middle of an alarm leaves state all over the program: the handler
// running, a tone sounding, the screen written, files open, the working directory asked for.
// The next run must start as if the process had just started.
class FreshRun : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    make_directory(dir / "node1");
    make_directory(dir / "doors");
    make_directory(dir / "elsewhere/node1");
  }
  RunRecord record_run(ReportingTerminal& shown_on) {
    reset_run_state();
    shown_on.reports.clear();
    host.install(settings, nullptr, &shown_on);
    const std::int64_t start = clock.now;
    RunRecord record;
    record.status = run_program_with({"node1", "doors"});
    for (int row = 1; row <= 25; ++row) {
      record.rows.push_back(screen_row(row));
      for (int column = 1; column <= 80; ++column) {
        record.attributes.push_back(console_cell_attribute(row, column));
      }
    }
    record.cursor = console_cursor();
    for (const ScheduledTone& tone : tones.played) {
      record.tones.emplace_back(tone.start_ns - start, tone.frequency_hz);
    }
    for (const FakeKeyboard::Wait& wait : keyboard.waits) {
      record.wait_lengths_ns.push_back(wait.ended_ns - wait.started_ns);
    }
    record.reports = shown_on.reports;
    record.node_files = directory_names(dir / "node1");
    return record;
  }
  // The failing run, from another working directory, with a drop file of its own there.
  void fail_midway(Terminal& shown_on, const std::string& dorinfo) {
    reset_run_state();
    ToneOutputFailingMidway failing;
    host.install(settings, &failing, &shown_on);
    write_file(dir / "elsewhere/node1/DORINFO1.DEF", dorinfo);
    change_directory(dir / "elsewhere");
    EXPECT_EQ(run_program_with({"node1", "doors"}), 255);
    EXPECT_EQ(failing.played.size(), 9u);
    change_directory(dir.path());
  }

  ReportingTerminal reports_{true};
};

TEST_F(FreshRun, AfterARunThatFailedInTheSirenOnAColourDisplay) {
  write_file(dir / "node1/DORINFO1.DEF", eleven_line_dorinfo());
  const RunRecord first = record_run(reports_);
  ASSERT_EQ(first.status, 62);
  fail_midway(reports_, eleven_line_dorinfo());
  EXPECT_EQ(record_run(reports_), first);
}

// On a monochrome display nothing clears the screen between runs, and the path-error report
// says whether it deleted an empty drop file.
TEST_F(FreshRun, AfterARunThatFailedInTheChirpOnAMonochromeDisplay) {
  ReportingTerminal monochrome(false);
  const RunRecord first = record_run(monochrome);
  ASSERT_EQ(first.status, 1);
  fail_midway(monochrome, "");
  EXPECT_EQ(record_run(monochrome), first);
}

}  // namespace
}  // namespace quilmar::testing

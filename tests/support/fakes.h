#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/clock.h"
#include "host/host_streams.h"
#include "host/keyboard.h"
#include "host/terminal.h"
#include "host/tone_output.h"

namespace quilmar::testing {

// A clock that jumps to each deadline at once.
class FakeClock : public Clock {
 public:
  std::int64_t now_ns() override { return now; }
  void sleep_until_ns(std::int64_t deadline_ns) override {
    if (deadline_ns > now) now = deadline_ns;
  }
  std::optional<std::int64_t> last_continued_ns() override { return continued_ns; }
  // The program stopped for a while and continued, as the host tells it; or, when not
  // `continued`, merely that late (a busy machine).
  void pass(std::int64_t length_ns, bool continued) {
    now += length_ns;
    if (continued) continued_ns = now;
  }
  std::int64_t now = 1'000'000'000;
  std::optional<std::int64_t> continued_ns;
};

// A keyboard whose one key is pressed at a chosen moment.
class FakeKeyboard : public Keyboard {
 public:
  struct Wait {
    std::int64_t started_ns;
    std::optional<std::int64_t> deadline_ns;
    std::int64_t ended_ns;
  };

  bool is_terminal() override { return terminal; }
  void wait_for_new_key(Clock& clock, std::optional<std::int64_t> deadline_ns) override {
    const std::int64_t started = clock.now_ns();
    // A key pressed before the wait began does not end it.
    const bool key_ends_wait =
        key_at_ns && *key_at_ns >= started && (!deadline_ns || *key_at_ns < *deadline_ns);
    if (key_ends_wait) {
      clock.sleep_until_ns(*key_at_ns);
    } else if (deadline_ns) {
      clock.sleep_until_ns(*deadline_ns);
    }
    waits.push_back({started, deadline_ns, clock.now_ns()});
  }
  void discard_typed_keys() override { ++discards; }

  bool terminal = false;
  std::optional<std::int64_t> key_at_ns;
  std::vector<Wait> waits;
  int discards = 0;
};

// Records every tone it is asked to play.
class RecordingToneOutput : public ToneOutput {
 public:
  void play(const ScheduledTone& tone) override { played.push_back(tone); }
  void silence() override { ++silenced; }
  std::vector<ScheduledTone> played;
  int silenced = 0;
};

// Records its tones, and once it has been handed tone `after_tone` (from 0) lets the clock
// pass `length_ns`: a stop there, or as long a delay.
class PausingToneOutput : public RecordingToneOutput {
 public:
  PausingToneOutput(FakeClock& clock, std::size_t after_tone, std::int64_t length_ns,
                    bool continued)
      : clock_(clock), after_tone_(after_tone), length_ns_(length_ns), continued_(continued) {}
  void play(const ScheduledTone& tone) override {
    RecordingToneOutput::play(tone);
    if (played.size() == after_tone_ + 1) clock_.pass(length_ns_, continued_);
  }

 private:
  FakeClock& clock_;
  std::size_t after_tone_;
  std::int64_t length_ns_;
  bool continued_;
};

// Counts the presents and the hand-backs, and keeps the reported lines; shows nothing.
class RecordingTerminal : public NoTerminal {
 public:
  void present(const ScreenModel&) override { ++presents; }
  void finish(const ScreenModel&) override { ++finishes; }
  void report(std::string_view line) override { reports.emplace_back(line); }
  int presents = 0;
  int finishes = 0;
  std::vector<std::string> reports;
};

// Standard output and standard error as strings, and the screen the way out would log.
class RecordingStreams : public HostStreams {
 public:
  explicit RecordingStreams(std::string_view line_end = "\n") : line_end_(line_end) {}
  void write_output(std::string_view bytes) override { output.append(bytes); }
  void write_errors(std::string_view bytes) override { errors.append(bytes); }
  void log_on_the_way_out(const ScreenModel* screen, bool) override { logged_screen = screen; }
  std::string_view line_end() const override { return line_end_; }
  std::string output;
  std::string errors;
  const ScreenModel* logged_screen = nullptr;

 private:
  std::string line_end_;
};

}  // namespace quilmar::testing

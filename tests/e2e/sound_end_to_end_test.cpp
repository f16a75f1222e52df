#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "e2e/end_to_end.h"
#include "e2e/screen_expectations.h"
#include "e2e/sound_capture.h"
#include "e2e/tmux_session.h"
#include "support/report_tones.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

// The test sound card as the default device: whatever quilmar plays lands in a WAV file, in
// real time, as a card would play it.
class CapturedSound : public ::testing::Test {
 protected:
  void SetUp() override {
    ::mkdir((dir / "home").c_str(), 0755);
    ::mkdir((dir / "node1").c_str(), 0755);
    write_file(dir / "home/.asoundrc", alsa_capture_configuration(dir / "sound.wav"));
  }
  // Runs quilmar with standard output redirected and no keyboard; returns the exit status.
  int run(const std::string& arguments, const std::string& settings = "") {
    int status = -1;
    shell_output("cd " + shell_quote(dir.path()) + " && HOME=" + shell_quote(dir / "home") + " " +
                     settings + " " + quilmar_command() + " " + arguments +
                     " </dev/null >/dev/null 2>&1",
                 &status);
    return status;
  }
  std::vector<std::int16_t> samples() { return wav_samples(read_file(dir / "sound.wav")); }
  TempDir dir;
};

TEST_F(CapturedSound, TheChirpOfThePathErrorReport) {
  EXPECT_EQ(run("node1 node1"), 1);
  const ReportTones& chirp = path_error_chirp();
  expect_tones(samples(), chirp.frequencies_hz, chirp.length_tick_32nds);
}

TEST_F(CapturedSound, TheSirenOfTheErrorTrap) {
  write_file(dir / "node1/DORINFO1.DEF", "only one line\r\n");
  EXPECT_EQ(run("node1 node1"), 62);
  const ReportTones& siren = error_report_siren();
  expect_tones(samples(), siren.frequencies_hz, siren.length_tick_32nds);
}

// The process's state letter in /proc ('T' while stopped); 0 when there is none.
char process_state(const std::string& pid) {
  const std::string stat = read_file("/proc/" + pid + "/stat");
  const std::size_t name_end = stat.rfind(')');
  return name_end == std::string::npos || name_end + 2 >= stat.size() ? 0 : stat[name_end + 2];
}

// Stopped late in its tones for longer than the rest of the report and then continued, a
// report keeps its schedule: the tones that fell due while it was stopped are not played, and
// its wait, long over by then, ends at once. The test card stops the program right after it
// was handed the chosen tone, so where the stop falls does not depend on the machine's load.
// Each case on a terminal, in a directory of its own.
TEST_F(CapturedSound, AReportStoppedLongerThanItLastsEndsWhenContinued) {
  struct Case {
    const char* what;
    const char* dorinfo;  // nullptr: none, a path error
    int status;
    Overlay screen;
    const ReportTones& tones;
    std::size_t played_before_stop;
  };
  const Case cases[] = {
      {"the error trap's siren", "only one line\r\n", 62,
       trap_report(62, "Error 62: Input Past End of File"), error_report_siren(), 50},
      {"the path-error report's chirp", nullptr, 1, path_error_report(), path_error_chirp(), 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ::mkdir((dir / "home").c_str(), 0755);
    ::mkdir((dir / "node1").c_str(), 0755);
    if (c.dorinfo != nullptr) write_file(dir / "node1/DORINFO1.DEF", c.dorinfo);
    const std::int64_t stop_after_frames =
        lead_in_frames + frames_in(c.tones.start_tick_32nds(c.played_before_stop));
    write_file(dir / "home/.asoundrc",
               alsa_stopping_configuration(dir / "sound.wav", stop_after_frames));
    TmuxSession session(run_and_record(
        "HOME=" + shell_quote(dir / "home") + " " + quilmar_command() + " node1 node1 2>/dev/null",
        dir.path()));
    std::string pid;
    ASSERT_TRUE(wait_until([&] {
      pid = session.quilmar_pid();
      return !pid.empty() && process_state(pid) == 'T';
    })) << "the card did not stop the program";
    // Longer than all the report had left: the rest of its tones and its whole wait.
    std::this_thread::sleep_for(std::chrono::seconds(6));
    ASSERT_EQ(::kill(std::stoi(pid), SIGCONT), 0);
    // Playing the rest and waiting the whole wait again would take more than 3 s.
    EXPECT_TRUE(session.wait_for("status", 2500)) << "it did not end when continued";
    ASSERT_TRUE(session.wait_for("status"));
    EXPECT_EQ(trimmed(session.file("status")), std::to_string(c.status));
    expect_screen(session, true, c.screen);

    const std::vector<std::int16_t> wave = wav_samples(read_file(dir / "sound.wav"));
    const auto sound_start = std::find_if(wave.begin(), wave.end(), [](auto s) { return s != 0; });
    const auto sound_end = std::find(sound_start, wave.end(), 0);
    // What the card held when the program stopped plays at once; the rest of the stop is silence.
    EXPECT_GE(wave.end() - sound_end, 5 * 48000) << "the card recorded the stop as silence";
    EXPECT_EQ(std::count_if(sound_end, wave.end(), [](auto s) { return s != 0; }), 0)
        << "a tone due while the program was stopped was played";
    const std::vector<int> before_stop(
        c.tones.frequencies_hz.begin(),
        c.tones.frequencies_hz.begin() + static_cast<std::ptrdiff_t>(c.played_before_stop));
    expect_tones(std::vector<std::int16_t>(wave.begin(), sound_end), before_stop,
                 c.tones.length_tick_32nds);
  }
}

// In any letter case, as DOS batch files write it (what else leaves it on: the settings' unit
// table; the two tests above sound with it unset).
class SoundOff : public CapturedSound, public ::testing::WithParamInterface<const char*> {};

TEST_P(SoundOff, WritesNoAudio) {
  const char* off = GetParam();
  EXPECT_EQ(run("node1 node1", std::string("QUILMAR_SOUND=") + off), 1) << off;
  EXPECT_FALSE(file_exists(dir / "sound.wav")) << off;
}

INSTANTIATE_TEST_SUITE_P(CapturedSound, SoundOff, ::testing::Values("off", "OFF", "Off"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace quilmar::testing

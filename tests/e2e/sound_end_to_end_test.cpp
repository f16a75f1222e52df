#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "e2e/end_to_end.h"
#include "e2e/sound_capture.h"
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
  std::vector<int> chirp;
  for (int e = 10; e <= 40; ++e) chirp.push_back(e * 100);
  expect_tones(samples(), chirp, 19);
}

TEST_F(CapturedSound, TheSirenOfTheErrorTrap) {
  write_file(dir / "node1/DORINFO1.DEF", "only one line\r\n");
  EXPECT_EQ(run("node1 node1"), 62);
  std::vector<int> siren;
  for (int counter = 10; counter <= 40; ++counter) {
    siren.push_back(counter * 100);
    siren.push_back((50 - counter) * 100);
  }
  expect_tones(samples(), siren, 16);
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

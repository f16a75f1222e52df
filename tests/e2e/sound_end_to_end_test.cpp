#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "e2e/end_to_end.h"
#include "support/temp_dir.h"

namespace quilmar::testing {
namespace {

constexpr int sample_rate = 48000;

// ALSA's file plugin as the default device: whatever quilmar plays lands in a WAV file.
class CapturedSound : public ::testing::Test {
 protected:
  void SetUp() override {
    ::mkdir((dir / "home").c_str(), 0755);
    ::mkdir((dir / "node1").c_str(), 0755);
    write_file(dir / "home/.asoundrc",
               "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + dir / "sound.wav" +
                   "\"\n  format \"wav\"\n}\n");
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
  std::vector<std::int16_t> samples() {
    const std::string wav = read_file(dir / "sound.wav");
    const std::size_t data = wav.find("data");
    EXPECT_NE(data, std::string::npos);
    if (data == std::string::npos) return {};
    std::vector<std::int16_t> values((wav.size() - data - 8) / 2);
    std::memcpy(values.data(), wav.data() + data + 8, values.size() * 2);
    return values;
  }
  TempDir dir;
};

std::int64_t samples_in(std::int64_t thirty_seconds) {
  return (thirty_seconds * 2048 * sample_rate + 1193180 / 2) / 1193180;
}

// The fundamental of a square wave from the spacing of its sign changes in [first, last).
double frequency_in(const std::vector<std::int16_t>& wave, std::int64_t first, std::int64_t last) {
  std::int64_t first_change = -1;
  std::int64_t last_change = -1;
  int changes = 0;
  for (std::int64_t index = first + 1; index < last; ++index) {
    if ((wave[static_cast<std::size_t>(index)] > 0) !=
        (wave[static_cast<std::size_t>(index - 1)] > 0)) {
      if (first_change < 0) first_change = index;
      last_change = index;
      ++changes;
    }
  }
  if (changes < 2) return 0;
  return (changes - 1) * 0.5 * sample_rate / static_cast<double>(last_change - first_change);
}

// Checks that the sound is the given tones, back to back, each of its quantised length.
void expect_tones(const std::vector<std::int16_t>& wave, const std::vector<int>& frequencies,
                  int length_thirty_seconds) {
  std::int64_t start = 0;
  while (start < static_cast<std::int64_t>(wave.size()) &&
         wave[static_cast<std::size_t>(start)] == 0) {
    ++start;
  }
  std::int64_t end = static_cast<std::int64_t>(wave.size());
  while (end > start && wave[static_cast<std::size_t>(end - 1)] == 0) --end;
  const auto count = static_cast<std::int64_t>(frequencies.size());
  ASSERT_EQ(end - start, samples_in(count * length_thirty_seconds)) << "the whole run's length";
  for (std::int64_t index = start; index < end; ++index) {
    ASSERT_NE(wave[static_cast<std::size_t>(index)], 0) << "a gap at sample " << index - start;
  }
  for (std::int64_t tone = 0; tone < count; ++tone) {
    const std::int64_t first = start + samples_in(tone * length_thirty_seconds);
    const std::int64_t last = start + samples_in((tone + 1) * length_thirty_seconds);
    const double pitch = 1193180.0 / (1193180 / frequencies[static_cast<std::size_t>(tone)]);
    // The first and the last quarter of each tone already have its pitch: the boundaries are
    // where the lengths put them.
    const std::int64_t quarter = (last - first) / 4;
    for (const auto& [from, to] :
         {std::pair{first, first + quarter}, std::pair{last - quarter, last}}) {
      EXPECT_NEAR(frequency_in(wave, from, to), pitch, pitch * 0.012)
          << "tone " << tone << " of " << frequencies[static_cast<std::size_t>(tone)] << " Hz";
    }
  }
}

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

TEST_F(CapturedSound, SoundOffWritesNoAudio) {
  EXPECT_EQ(run("node1 node1", "QUILMAR_SOUND=off"), 1);
  EXPECT_FALSE(file_exists(dir / "sound.wav"));
}

}  // namespace
}  // namespace quilmar::testing

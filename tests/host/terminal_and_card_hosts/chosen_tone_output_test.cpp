/*
 * Checks that the tone output opens its device lazily, at most once, and stays quiet when it has
 * none. The two openers count their calls in opened, which each run must set back to 0 before it
 * builds an output.
 */
#include "host/terminal_and_card_hosts/chosen_tone_output.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace quilmar {
namespace {

// What the opener hands out, and how often it was asked.
int opened = 0;
// Not owned: the output under test holds the device, so this is valid only while that output
// lives.
testing::RecordingToneOutput* device = nullptr;

std::unique_ptr<ToneOutput> open_recording_device() {
  ++opened;
  auto output = std::make_unique<testing::RecordingToneOutput>();
  device = output.get();
  return output;
}

std::unique_ptr<ToneOutput> open_no_device() {
  ++opened;
  return nullptr;
}

TEST(ChosenToneOutput, OpensTheDeviceOnceWhenTheFirstToneIsDue) {
  opened = 0;
  ChosenToneOutput output(false, open_recording_device);
  output.silence();  // the end of a run without tones
  EXPECT_EQ(opened, 0) << "a run without tones opens no device";
  output.prepare();
  EXPECT_EQ(opened, 1);
  output.play(ScheduledTone{0, 100, 3, 440, 440.0});
  output.play(ScheduledTone{100, 100, 3, 880, 880.0});
  output.silence();
  EXPECT_EQ(opened, 1);
  ASSERT_EQ(device->played.size(), 2u);
  EXPECT_EQ(device->played[1].frequency_hz, 880);
  // One, not two: the silence() before the device was opened never reached it.
  EXPECT_EQ(device->silenced, 1);
}

TEST(ChosenToneOutput, WithoutADeviceOrWithTheSoundOffTonesGoNowhere) {
  struct Case {
    const char* what;
    bool sound_off;
    ChosenToneOutput::Opener open;
    int opens;
  };
  // Two tones but one opening: a failed attempt is not repeated for the second tone.
  const Case cases[] = {
      {"no device", false, open_no_device, 1},
      {"the sound off", true, open_recording_device, 0},
  };
  for (const Case& c : cases) {
    opened = 0;
    ChosenToneOutput output(c.sound_off, c.open);
    output.play(ScheduledTone{0, 100, 3, 440, 440.0});
    output.play(ScheduledTone{100, 100, 3, 440, 440.0});
    output.silence();
    EXPECT_EQ(opened, c.opens) << c.what;
  }
}

}  // namespace
}  // namespace quilmar

/*
 * Chooses an output once and keeps it, so a failed open is never retried.
 */
#include "host/terminal_and_card_hosts/chosen_tone_output.h"

namespace quilmar {

ToneOutput& ChosenToneOutput::chosen() {
  if (output_) return *output_;
  if (!sound_off_) output_ = open_();
  if (!output_) output_ = std::make_unique<SilentToneOutput>();
  return *output_;
}

}  // namespace quilmar

#pragma once

namespace quilmar {

// State that a fresh run puts back as at process start. A module that keeps state says how to
// put it back right beside it,
//   const ResetAtRestart reset_screen([] { screen = ScreenModel(); });
// so that no list of resets is kept by hand, and none can be missed.
class ResetAtRestart {
 public:
  explicit ResetAtRestart(void (*reset)());
};

// Runs every reset declared so: the whole program as at process start, for the in-process tests
// that run it many times.
void reset_all_state();

}  // namespace quilmar

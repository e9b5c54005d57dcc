// The one place that knows the game the shells run: what the generic host and
// cockpit are told of it. Its texts sit at fixed pixel columns (a label 80
// pixels wide holds 7 characters) and its paddle moves half the cursor's
// travel; cockpit_hints.h says how the cockpit sees that a game has ended.
#pragma once

#include "standin/core/text_size.h"

namespace autopilot {

inline constexpr standin::TextFit kTextFit{20, 40, 7, 80};

// The pointer's travel reported this many times over, so that the paddle
// follows the pointer.
inline constexpr int kMouseScale = 2;

// The field's rows are laid out by the display's width alone: on a display
// wider than 3:2 the lowest reach the paddle, and the game cannot be won
// there. The shells say so when asked for such a display.
inline bool WiderThanItsField(int width, int height) { return 2LL * width > 3LL * height; }
inline constexpr char kWideNote[] = "is wider than 3:2, and the game's field is laid out for square displays";

}  // namespace autopilot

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

}  // namespace autopilot

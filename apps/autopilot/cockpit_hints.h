// What the cockpit is told of the game: how it sees a game's end (the Game
// Over or Level Clear banner the autopilot reads), and the hint it then gives.
#pragma once

#include "apps/play/display.h"

namespace autopilot {

play::GameHints CockpitHints();

}  // namespace autopilot

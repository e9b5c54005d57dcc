// The built-in demo session: a display opened in the module's mode and a whole
// game played on it by the autopilot, which sees only what the display draws.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "apps/run/options.h"
#include "standin/core/script.h"
#include "standin/core/session.h"

namespace apps {

// Runs the demo on a loaded `session`; `progress` hears of every repaint.
// False with `error` when a command fails.
bool RunDemo(standin::Session &session, const DemoOptions &options, const std::function<void(std::int64_t)> &progress,
             standin::ScriptError &error);

}  // namespace apps

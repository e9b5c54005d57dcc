// Where the programs find the module by default: the plug-in built beside them
// (VELBRIK_PLUGIN_FILE, named by the platform's build: Velbrik.so, or
// Velbrik.dll for the Win32 host).
#pragma once

#include <string>

#include "standin/platform.h"

namespace apps {

inline std::string DefaultPlugin() { return standin::ThePlatform().besideProgram(VELBRIK_PLUGIN_FILE); }

}  // namespace apps

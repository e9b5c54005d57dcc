// Display modules loaded by the platform's own loader, as a host that knows
// nothing of the stand-in loads them: LoadLibraryW binds every import (the
// DLL's own helper binds the host's functions from this program) and runs the
// entry point, at the attach and at the detach, FreeLibrary or the process's
// end. So that the calls still reach the trace, the traced platform calls and
// the host's elementary functions are bound again in the DLL's import address
// table when the platform reports the DLL loaded, before its entry runs.
#pragma once

#include <memory>
#include <string>

#include "standin/core/module.h"

namespace standin::win32 {

// Loads the DLL at `path` with LoadLibraryW; null with `error` when the
// platform refuses it or its imports cannot be bound again.
std::unique_ptr<Library> LoadDllByPlatform(const std::string &path, std::string &error);

}  // namespace standin::win32

// What the programs take from the platform they run on: how a display module
// is opened, what guards the calls into it, and whether standard error is a
// terminal. POSIX systems (platform_posix.cpp) load the module as a shared
// library and survive its crashes; the browser and node (platform_web.cpp)
// have the module linked in; the Win32 host (platform_win32.cpp) loads it as a
// Windows DLL and survives its crashes too.
#pragma once

#include <memory>
#include <string>

#include "standin/core/call_guard.h"
#include "standin/core/module.h"

namespace apps {

standin::LibraryOpener ModuleOpener();

// What keeps the file at `path` from opening as a module here, read without
// running any of it, so that a program can refuse it before it writes
// anything; empty when nothing does (or when only opening it can tell).
std::string ModuleProblem(const std::string &path);

// The guard for calls into the module, with `cleanup` run before a crash
// outside a call ends the program, and a call that has not returned after
// `timeout` seconds (0: never) ended as hung where the platform can stop one
// (POSIX); null where calls cannot be guarded.
std::unique_ptr<standin::CallGuard> MakeCallGuard(void (*cleanup)(), double timeout = 0);

// Whether a progress bar can be drawn on standard error.
bool StandardErrorIsTerminal();

// The permission bits a new file is created without: the process's umask.
unsigned FileCreationMask();

}  // namespace apps

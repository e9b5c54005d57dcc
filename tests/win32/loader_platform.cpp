// The platform seam of the second Win32 test host: display modules loaded by
// the platform's own loader (LoadLibraryW), which binds their imports and runs
// their entry point; the rest as in the Win32 stand-in host.
#include <io.h>

#include <cstdio>

#include "apps/common/platform.h"
#include "standin/win32/crash_guard.h"
#include "standin/win32/platform_dll.h"

namespace apps {

standin::LibraryOpener ModuleOpener() { return standin::win32::LoadDllByPlatform; }

// A hung call is not stopped here: the timeout is the POSIX guard's.
// The DLL's headers are read as it is opened, with what is wrong named then.
std::string ModuleProblem(const std::string &) { return {}; }

std::unique_ptr<standin::CallGuard> MakeCallGuard(void (*cleanup)(), double) {
  return std::make_unique<standin::win32::CrashGuard>(cleanup);
}

bool StandardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

}  // namespace apps

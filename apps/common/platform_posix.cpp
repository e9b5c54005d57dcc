/*
 * Supplies the platform hooks for POSIX hosts. A module opens as a shared library, or on the
 * emulated CPU when built for it and the file is a 32-bit Windows DLL. Calls into it go through a
 * crash guard that also takes the timeout.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "apps/common/platform.h"
#include "standin/posix/crash_guard.h"
#include "standin/posix/shared_library.h"
#ifdef VELBRIK_EMULATED_X86
#include "standin/x86/emulated_dll.h"
#endif

namespace apps {
namespace {

// A 32-bit Windows DLL runs on the emulated CPU; anything else is a shared library.
std::unique_ptr<standin::Library> OpenModule(const std::string &path, std::string &error) {
#ifdef VELBRIK_EMULATED_X86
  if (standin::x86::IsWin32Dll(path)) return standin::x86::OpenEmulatedDll(path, error);
#endif
  return standin::posix::OpenSharedLibrary(path, error);
}

}  // namespace

standin::LibraryOpener ModuleOpener() { return OpenModule; }

std::string ModuleProblem(const std::string &path) {
#ifdef VELBRIK_EMULATED_X86
  // Such a DLL is opened by OpenEmulatedDll, not as a shared library, so the shared-library check
  // does not apply.
  if (standin::x86::IsWin32Dll(path)) return {};
#endif
  return standin::posix::SharedLibraryProblem(path);
}

std::unique_ptr<standin::CallGuard> MakeCallGuard(void (*cleanup)(), double timeout) {
  return std::make_unique<standin::posix::CrashGuard>(cleanup, timeout);
}

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

unsigned FileCreationMask() {
  // The umask can only be read by setting it, so it is set to 0 and then restored at once.
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

}  // namespace apps

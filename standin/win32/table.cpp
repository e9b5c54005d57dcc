// The Win32 host's table: its entries, each a platform call or two.
#include "standin/win32/table.h"

#include <io.h>

#include <cstdio>

#include "standin/images/png_writer.h"
#include "standin/win32/crash_guard.h"
#include "standin/win32/disk_space.h"
#include "standin/win32/dll_library.h"
#include "standin/win32/gdi_renderer.h"
#include "standin/win32/program_path.h"

namespace standin::win32 {
namespace {

// Of the settings, only the cleanup reaches the guard.
std::unique_ptr<CallGuard> MakeCallGuard(const GuardSettings &settings) {
  return std::make_unique<CrashGuard>(settings.cleanup);
}

// Nonzero from _isatty on standard error's descriptor means that it is a terminal.
bool StandardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

}  // namespace

Platform Table() {
  // Designated initializers, so each entry is named and any entry left out is value-initialized.
  return Platform{.openModule = OpenDll,
                  .makeCallGuard = MakeCallGuard,
                  .standardErrorIsTerminal = StandardErrorIsTerminal,
                  .besideProgram = BesideProgram,
                  .freeSpace = FreeSpace,
                  .makeRenderer = standin::MakeGdiRenderer,
                  .writePng = WritePng,
                  .whyNoGif = "animated GIFs are not written by this build (it has no giflib)"};
}

}  // namespace standin::win32

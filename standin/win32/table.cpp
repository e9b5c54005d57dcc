// The Win32 host's table: its entries, each a platform call or two.
#include "standin/win32/table.h"

#include <io.h>
#include <windows.h>

#include <cstdio>

#include "standin/images/png_writer.h"
#include "standin/win32/crash_guard.h"
#include "standin/win32/dll_library.h"
#include "standin/win32/gdi_renderer.h"
#include "standin/win32/program_path.h"

namespace standin::win32 {
namespace {

std::unique_ptr<CallGuard> MakeCallGuard(const GuardSettings &settings) {
  return std::make_unique<CrashGuard>(settings.cleanup);
}

bool StandardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

// Paths arrive as the program's arguments do, in the system's ANSI code page.
std::int64_t FreeSpace(const std::string &folder) {
  ULARGE_INTEGER available{};
  if (!GetDiskFreeSpaceExA(folder.c_str(), &available, nullptr, nullptr)) return -1;
  return static_cast<std::int64_t>(available.QuadPart);
}

}  // namespace

Platform Table() {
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

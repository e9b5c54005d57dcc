// The platform of the second Win32 test host: display modules loaded by the
// platform's own loader (LoadLibraryW), which binds their imports and runs
// their entry point; the rest as in the Win32 stand-in host.
#include "standin/win32/platform_dll.h"
#include "standin/win32/table.h"

namespace standin {

const Platform &ThePlatform() {
  static const Platform platform = [] {
    Platform table = win32::Table();
    table.openModule = win32::LoadDllByPlatform;
    return table;
  }();
  return platform;
}

}  // namespace standin

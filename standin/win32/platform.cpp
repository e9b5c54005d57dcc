// The Win32 host's platform: its table, as the host program links it.
#include "standin/win32/table.h"

namespace standin {

const Platform &ThePlatform() {
  static const Platform platform = win32::Table();
  return platform;
}

}  // namespace standin

// The free space of a folder's disk, from the platform.
#include "standin/win32/disk_space.h"

#include <windows.h>

namespace standin::win32 {

std::int64_t FreeSpace(const std::string &folder) {
  ULARGE_INTEGER available{};
  if (!GetDiskFreeSpaceExA(folder.c_str(), &available, nullptr, nullptr)) return -1;
  return static_cast<std::int64_t>(available.QuadPart);
}

}  // namespace standin::win32

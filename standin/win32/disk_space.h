// The free space of a folder's disk on Windows. Plain types only: read by
// code that cannot see the platform's headers.
#pragma once

#include <cstdint>
#include <string>

namespace standin::win32 {

// The bytes free to the program on the disk that holds `folder` (a path in
// the system's ANSI code page, as the program's arguments are); -1 when that
// cannot be read.
std::int64_t FreeSpace(const std::string &folder);

}  // namespace standin::win32

// The Win32 host's own path. Plain types only: read by code that cannot see
// the platform's headers.
#pragma once

#include <string>

namespace standin::win32 {

// The path of `name` in the folder of the running program; `name` alone if the
// program's own path cannot be read.
std::string BesideProgram(const std::string &name);

}  // namespace standin::win32

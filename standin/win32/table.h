// The Win32 host's table, for the host itself (platform.cpp) and for a test
// host that changes one entry of it.
#pragma once

#include "standin/platform.h"

namespace standin::win32 {

// Display modules as Windows DLLs in the Microsoft C++ ABI, crashes survived
// (a hung call is not stopped: the timeout is the POSIX guard's), pictures by
// the platform's GDI, PNG over zlib and no GIF.
Platform Table();

}  // namespace standin::win32

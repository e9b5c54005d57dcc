// 32-bit Windows DLLs built for the Microsoft C++ ABI, run on an emulated
// i686 CPU (unicorn) behind the core's library seam: the DLL is mapped as the
// platform maps it, its imports land on stubs answered by the host (its own
// functions, the traced platform calls, the C runtime's few), it binds the
// host's delay-loaded functions itself from a stand-in for the host program's
// export table, and the host calls it in its conventions: stdcall entry,
// cdecl exports and handler, thiscall members through the Microsoft virtual
// tables. After every call into the DLL the host checks that the callee
// popped what its convention says and kept the callee-saved registers; a call
// that does not, or that faults, ends as a crash named for what went wrong.
#pragma once

#include <memory>
#include <string>

#include "standin/core/module.h"

namespace standin::x86 {

// Whether the file at `path` is a 32-bit x86 Windows DLL, by its headers.
bool IsWin32Dll(const std::string &path);

// Opens the 32-bit DLL at `path` on an emulated CPU; null with `error` when it
// cannot be mapped, an import has nowhere to go, or another is open already.
std::unique_ptr<Library> OpenEmulatedDll(const std::string &path, std::string &error);

}  // namespace standin::x86

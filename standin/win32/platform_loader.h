// The platform's own loader, with the host told of the DLL it loads before the
// DLL's entry runs. Plain types only: read by code that cannot see the
// platform's headers.
#pragma once

#include <string>

#include "standin/win32/pe_loader.h"

namespace standin::win32 {

// Loads the DLL at `path` with LoadLibraryW: the platform binds its imports and
// runs its entry point. Once the platform has bound them, and before the entry
// runs, every import is bound again as `rebind` says. Null with `error` when
// the platform refuses the DLL or an import has nowhere to go.
void *LoadByPlatform(const std::string &path, const ImportResolver &rebind, std::string &error);

}  // namespace standin::win32

// The Win32 host's renderer: the platform's GDI, with the font file the Linux
// pixel surface uses.
#pragma once

#include <memory>
#include <string>

#include "standin/renderer.h"

namespace standin {

// Null with `error` when the font file is nowhere to be found.
std::unique_ptr<Renderer> MakeGdiRenderer(std::string &error);

}  // namespace standin

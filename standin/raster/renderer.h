// The pixel surface as the programs' renderer, with the font the build has
// (FreeType's, or the glyph table built in): on POSIX and in the browser.
#pragma once

#include <memory>
#include <string>

#include "standin/renderer.h"

namespace apps {

// Null with `error` when there is no font to draw text with.
std::unique_ptr<Renderer> MakeRasterRenderer(std::string &error);

}  // namespace apps

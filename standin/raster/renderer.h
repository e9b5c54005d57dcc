// The pixel surface as the programs' renderer: on POSIX and in the browser.
#pragma once

#include <memory>
#include <string>

#include "standin/raster/font.h"
#include "standin/renderer.h"

namespace standin {

// Draws text with `font`.
std::unique_ptr<Renderer> MakeRasterRenderer(std::shared_ptr<standin::Font> font);

}  // namespace standin

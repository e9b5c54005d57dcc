// The text font of the browser build: the glyph table built in (glyph_table.h),
// the same glyphs as FreeType renders, at the sizes the table holds.
#pragma once

#include <memory>

#include "standin/raster/font.h"

namespace standin {

std::shared_ptr<Font> TableFont();

}  // namespace standin

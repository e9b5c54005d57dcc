// The size of the host's text on a display, by a font's design metrics: the
// largest pixel size at which `lines` lines fit the display's height and
// `columns` characters its width. A display module may lay its texts out at
// fixed pixel columns as well as in proportion, and text that grew with the
// display alone would then run into the next column on a large one: a shell
// that knows such a module adds that `labelCharacters` characters must fit
// `labelPixels` pixels. 1 at the least.
#pragma once

#include <cstdint>

namespace standin {

struct TextFit {
  int lines = 20;
  int columns = 40;
  int labelCharacters = 0;  // 0: no label to fit
  int labelPixels = 0;
};

int TextPixelSize(const TextFit &fit, std::int64_t unitsPerEm, std::int64_t lineHeight, std::int64_t maxAdvance,
                  int width, int height);

}  // namespace standin

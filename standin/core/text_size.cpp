/*
 * Picks the largest pixel size allowed at once by the height, the width and an optional label,
 * never less than 1.
 */
#include "standin/core/text_size.h"

#include <algorithm>

namespace standin {

int TextPixelSize(const TextFit &fit, std::int64_t unitsPerEm, std::int64_t lineHeight, std::int64_t maxAdvance,
                  int width, int height) {
  // Any non-positive metric or count gives 1, so no division below is by zero.
  if (unitsPerEm <= 0 || lineHeight <= 0 || maxAdvance <= 0 || fit.lines <= 0 || fit.columns <= 0) return 1;
  // Example: height 600, unitsPerEm 1000, 20 lines of lineHeight 1200 gives 600 * 1000 / 24000 =
  // 25.
  const std::int64_t byHeight = std::int64_t{std::max(height, 0)} * unitsPerEm / (fit.lines * lineHeight);
  const std::int64_t byWidth = std::int64_t{std::max(width, 0)} * unitsPerEm / (fit.columns * maxAdvance);
  std::int64_t size = std::min(byHeight, byWidth);
  if (fit.labelCharacters > 0)
    size = std::min(size, std::int64_t{std::max(fit.labelPixels, 0)} * unitsPerEm / (fit.labelCharacters * maxAdvance));
  return static_cast<int>(std::max<std::int64_t>(1, size));
}

}  // namespace standin

/*
 * Keeps a running total of picture memory, in pixels, across display opens, and refuses any open
 * that would push it past kLimit.
 */
#include "apps/run/picture_budget.h"

#include <algorithm>

namespace apps {

PictureBudget::PictureBudget(const PictureOptions *written)
    : zoom_(written ? written->zoom : 1), written_(written != nullptr), gif_(written && !written->gifPath.empty()) {}

std::string PictureBudget::Open(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const std::int64_t pixels = std::int64_t{width} * height, atZoom = pixels * zoom_ * zoom_;
  const std::int64_t kept = kept_ + pixels;
  const std::int64_t zoomed = written_ ? std::max(zoomed_, atZoom) : 0;
  // The GIF records the first display that has pixels.
  const std::int64_t gifFrames = gif_ && gifFrames_ == 0 ? 2 * atZoom : gifFrames_;
  const std::int64_t total = kept + zoomed + gifFrames;
  if (total > kLimit) {
    // Pixels times 4 bytes, rounded up to whole MB: a single pixel shows as 1 MB.
    const auto megabytes = [](std::int64_t n) { return std::to_string((n * 4 + (1 << 20) - 1) >> 20); };
    return "the run's pictures would need " + megabytes(total) + " MB, over the limit of " + megabytes(kLimit) + " MB";
  }
  kept_ = kept, zoomed_ = zoomed, gifFrames_ = gifFrames;
  return {};
}

}  // namespace apps

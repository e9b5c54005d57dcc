// What a run's pictures take in memory, counted display by display as they
// open, against one limit for the whole run, so that a run that cannot fit
// is refused before it takes the memory: every display opened keeps its
// picture to the end of the run; a picture written is first made at its zoom
// (one at a time); and the GIF keeps two frames of its display at that size.
#pragma once

#include <cstdint>
#include <string>

#include "apps/run/options.h"

namespace apps {

class PictureBudget {
 public:
  // In pixels of 32 bits: 1 GiB.
  static constexpr std::int64_t kLimit = std::int64_t{256} << 20;

  // For pictures written as `written` asks, or, when null, drawn and kept
  // only (--quiet).
  explicit PictureBudget(const PictureOptions *written);

  // Counts a width x height display; when the run's pictures would then be
  // over the limit, says so (and counts nothing), else returns empty.
  std::string Open(int width, int height);

 private:
  int zoom_ = 1;
  bool written_ = false;
  bool gif_ = false;
  std::int64_t kept_ = 0;       // the displays' own pictures
  std::int64_t zoomed_ = 0;     // the largest picture made at its zoom to be written
  std::int64_t gifFrames_ = 0;  // the GIF's, once its display is open
};

}  // namespace apps

// An animation written frame by frame as the frames come (the GIF writer is one).
#pragma once

#include <string>

#include "standin/images/image.h"

namespace standin {

class Animation {
 public:
  virtual ~Animation() = default;
  // Adds `frame`, shown for `delayCentiseconds` (0..65535). Every frame must
  // have the first one's size; a rejected frame leaves the animation as it was.
  virtual bool AddFrame(const Image &frame, int delayCentiseconds, std::string &error) = 0;
  // Writes the last frame and the end of the file; needs at least one frame.
  // After a write error, or once finished, every call fails.
  virtual bool Finish(std::string &error) = 0;
};

}  // namespace standin

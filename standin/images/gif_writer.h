// Writes an animated GIF that loops forever, frame by frame as they come.
//
// Each frame has its own palette: exact when the frame holds at most 256
// colours, else 256 cut from them (see palette.h). A frame stores only the
// rectangle that differs from what the previous frames left on screen, and a
// frame identical to the one before lengthens that frame's delay instead of
// adding another. The same frames always give the same bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "standin/images/animation.h"
#include "standin/images/image.h"

struct GifFileType;

namespace standin {

class GifWriter : public Animation {
 public:
  // Writes to `out`, which stays open and is not owned.
  explicit GifWriter(std::FILE *out) : file_(out) {}
  // Appends to `out`, which must outlive the writer.
  explicit GifWriter(std::vector<std::uint8_t> &out) : bytes_(&out) {}
  ~GifWriter() override;  // an unfinished animation gets no trailer
  GifWriter(const GifWriter &) = delete;
  GifWriter &operator=(const GifWriter &) = delete;

  bool AddFrame(const Image &frame, int delayCentiseconds, std::string &error) override;
  bool Finish(std::string &error) override;

 private:
  static int Write(GifFileType *gif, const std::uint8_t *data, int length);
  bool Start(int width, int height);
  bool WriteFrame(const Image &frame, int delayCentiseconds);
  bool Fail(int code);  // records a giflib error code as the failure

  std::FILE *file_ = nullptr;
  std::vector<std::uint8_t> *bytes_ = nullptr;
  GifFileType *gif_ = nullptr;
  bool discard_ = false;      // set while closing an unfinished animation
  bool writeFailed_ = false;  // the stream refused bytes
  int writeError_ = 0;        // and the reason it gave (errno), if any
  bool pendingIsFirst_ = false;
  bool finished_ = false;
  std::string failure_;  // the write error that stopped the animation
  Image canvas_;         // what a viewer shows after the frames written so far
  Image pending_;        // the last frame added, not written until the next differs
  int pendingDelay_ = 0;
};

}  // namespace standin

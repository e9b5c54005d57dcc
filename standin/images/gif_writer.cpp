/*
 * Encodes an animated GIF through giflib, which hands its bytes to Write for a FILE or a byte
 * vector. AddFrame holds each frame back in pending_ and writes it only when a different frame or
 * Finish arrives, so repeats only lengthen its delay. WriteFrame stores just the rectangle where
 * the pending frame differs from canvas_, the mirror of what a viewer shows, with that rectangle's
 * own palette. The first frame opens the stream and writes the screen and loop headers. Any giflib
 * or stream error is kept in failure_ and makes every later call fail.
 */
#include "standin/images/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "standin/images/palette.h"

namespace standin {
namespace {

// Delays and sides are held to GIF's 16-bit fields.
constexpr int kMaxDelay = 65535;
constexpr int kMaxSide = 65535;

struct Rect {
  int left, top, width, height;
};

// The smallest rectangle holding every pixel where the pictures differ; 1x1 at
// the origin when none do, as a GIF frame is never empty.
Rect ChangedRect(const Image &before, const Image &after) {
  // left and top start past the picture and right and bottom at -1, so right < 0 after the scan
  // means no pixel differed.
  int left = after.width, right = -1, top = after.height, bottom = -1;
  for (int y = 0; y < after.height; ++y) {
    for (int x = 0; x < after.width; ++x) {
      if (before.At(x, y) == after.At(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {0, 0, 1, 1};
  return {left, top, right - left + 1, bottom - top + 1};
}

// A giflib colour map of `palette`, padded with black to a power of two of at
// least two entries, as the format needs.
class ColourMap {
 public:
  explicit ColourMap(const std::vector<std::uint32_t> &palette) {
    // Example: 3 colours get 4 entries, 256 stay 256, and a single colour still gets 2.
    int size = 2;
    while (size < static_cast<int>(palette.size())) size *= 2;
    std::vector<GifColorType> colours(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i) {
      // Colours are read as 0xRRGGBB; anything above bit 23 is dropped by the casts.
      colours[i] = {static_cast<GifByteType>(palette[i] >> 16), static_cast<GifByteType>(palette[i] >> 8),
                    static_cast<GifByteType>(palette[i])};
    }
    // May give null, which WriteFrame reports as out of memory.
    map_ = GifMakeMapObject(size, colours.data());
  }
  ~ColourMap() { GifFreeMapObject(map_); }
  ColourMap(const ColourMap &) = delete;
  ColourMap &operator=(const ColourMap &) = delete;

  const ColorMapObject *Get() const { return map_; }

 private:
  ColorMapObject *map_;
};

}  // namespace

GifWriter::~GifWriter() {
  if (!gif_) return;
  // discard_ makes Write accept and drop whatever closing emits, so the unfinished file gets no
  // trailer and the pending frame is never written.
  discard_ = true;
  EGifCloseFile(gif_, nullptr);
}

int GifWriter::Write(GifFileType *gif, const std::uint8_t *data, int length) {
  auto *self = static_cast<GifWriter *>(gif->UserData);
  // Returning length tells giflib every byte went; a shorter count is how giflib learns of a
  // failure.
  if (self->discard_ || length <= 0) return length;
  const auto size = static_cast<std::size_t>(length);
  if (self->file_) {
    const std::size_t written = std::fwrite(data, 1, size, self->file_);
    // errno is taken at once, before anything else can change it.
    if (written != size) self->writeFailed_ = true, self->writeError_ = errno;
    return static_cast<int>(written);
  }
  try {
    self->bytes_->insert(self->bytes_->end(), data, data + size);
    return length;
  } catch (const std::bad_alloc &) {
    self->writeFailed_ = true;
    return 0;
  }
}

bool GifWriter::Fail(int code) {
  // A stream failure comes before giflib's code, which then only reports its effect; an unknown
  // code gets its number shown.
  const char *text = writeFailed_ ? "write failed" : GifErrorString(code);
  failure_ = std::string("GIF: ") + (text ? text : "error " + std::to_string(code));
  if (writeFailed_ && writeError_ != 0) failure_ += std::string(": ") + std::strerror(writeError_);
  return false;
}

bool GifWriter::Start(int width, int height) {
  int code = 0;
  gif_ = EGifOpen(this, Write, &code);
  if (!gif_) return Fail(code);
  // Asks for the 89a version, which the extensions need.
  EGifSetGifVersion(gif_, true);
  // No global colour map, since each frame carries its own.
  if (EGifPutScreenDesc(gif_, width, height, 8, 0, nullptr) == GIF_ERROR) return Fail(gif_->Error);

  // The application extension that makes viewers loop forever (a count of 0).
  static const char kLoopName[] = "NETSCAPE2.0";
  static const GifByteType kLoopForever[] = {1, 0, 0};
  if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(gif_, sizeof kLoopName - 1, kLoopName) == GIF_ERROR ||
      EGifPutExtensionBlock(gif_, sizeof kLoopForever, kLoopForever) == GIF_ERROR ||
      EGifPutExtensionTrailer(gif_) == GIF_ERROR) {
    return Fail(gif_->Error);
  }
  // The first frame is written whole, so canvas_'s starting pixels are never compared.
  canvas_ = Image(width, height);
  return true;
}

bool GifWriter::WriteFrame(const Image &frame, int delayCentiseconds) {
  // The first frame is written whole; later ones only where they differ from canvas_.
  const Rect rect = pendingIsFirst_ ? Rect{0, 0, frame.width, frame.height} : ChangedRect(canvas_, frame);
  pendingIsFirst_ = false;
  std::vector<std::uint32_t> region;
  region.reserve(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height));
  for (int y = rect.top; y < rect.top + rect.height; ++y)
    for (int x = rect.left; x < rect.left + rect.width; ++x) region.push_back(frame.At(x, y));
  // canvas_ takes the indexed colours rather than the frame's own. A frame with over 256 colours
  // is cut to 256, and the next comparison must be against what is really shown.
  IndexedPixels indexed = IndexColours(region);
  for (std::size_t i = 0; i < region.size(); ++i) {
    // Example: a rectangle 3 wide at left 5. Index 7 is row 7 / 3 = 2, column 7 % 3 = 1, so x = 6
    // and y = top + 2.
    const int x = rect.left + static_cast<int>(i % static_cast<std::size_t>(rect.width));
    const int y = rect.top + static_cast<int>(i / static_cast<std::size_t>(rect.width));
    canvas_.At(x, y) = indexed.palette[indexed.indices[i]];
  }

  // DISPOSE_DO_NOT leaves each frame on screen for the next to draw over, which is why later
  // frames need only their changed rectangle.
  const GraphicsControlBlock control{DISPOSE_DO_NOT, false, delayCentiseconds, NO_TRANSPARENT_COLOR};
  GifByteType extension[4];
  const std::size_t extensionLength = EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extensionLength), extension) == GIF_ERROR)
    return Fail(gif_->Error);
  const ColourMap map(indexed.palette);
  if (!map.Get()) return Fail(E_GIF_ERR_NOT_ENOUGH_MEM);
  // The false asks for no interlacing; the map given is this frame's local colour map.
  if (EGifPutImageDesc(gif_, rect.left, rect.top, rect.width, rect.height, false, map.Get()) == GIF_ERROR)
    return Fail(gif_->Error);
  for (int row = 0; row < rect.height; ++row) {
    // The rectangle's rows lie one after another in indices, rect.width apart.
    GifPixelType *line = indexed.indices.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(rect.width);
    if (EGifPutLine(gif_, line, rect.width) == GIF_ERROR) return Fail(gif_->Error);
  }
  return true;
}

bool GifWriter::AddFrame(const Image &frame, int delayCentiseconds, std::string &error) {
  // A kept failure is reported first. Every refusal below returns before any state changes, so a
  // rejected frame leaves the animation as it was.
  if (!failure_.empty()) {
    error = failure_;
    return false;
  }
  if (finished_) {
    error = "GIF: the animation is already finished";
    return false;
  }
  if (delayCentiseconds < 0 || delayCentiseconds > kMaxDelay) {
    error = "GIF: a frame delay must be 0 to 65535 centiseconds";
    return false;
  }
  if (frame.width <= 0 || frame.height <= 0) {
    error = "cannot write an empty picture";
    return false;
  }
  if (frame.pixels.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height)) {
    error = "picture's pixels do not match its size";
    return false;
  }
  if (frame.width > kMaxSide || frame.height > kMaxSide) {
    error = "GIF: a picture is at most 65535 pixels a side";
    return false;
  }
  // gif_ being set means a first frame has fixed the size, which pending_ still holds.
  if (gif_ && (frame.width != pending_.width || frame.height != pending_.height)) {
    error = "GIF: frame is " + std::to_string(frame.width) + "x" + std::to_string(frame.height) + ", the animation " +
            std::to_string(pending_.width) + "x" + std::to_string(pending_.height);
    return false;
  }

  // The first frame opens the stream and is only held; none of it is written until a different
  // frame or Finish comes.
  if (!gif_) {
    if (!Start(frame.width, frame.height)) {
      error = failure_;
      return false;
    }
    pendingIsFirst_ = true;
  } else if (frame.pixels == pending_.pixels && pendingDelay_ + delayCentiseconds <= kMaxDelay) {
    pendingDelay_ += delayCentiseconds;
    return true;
  } else if (!WriteFrame(pending_, pendingDelay_)) {
    error = failure_;
    return false;
  }
  pending_ = frame;
  pendingDelay_ = delayCentiseconds;
  return true;
}

bool GifWriter::Finish(std::string &error) {
  if (!failure_.empty()) {
    error = failure_;
    return false;
  }
  if (finished_) {
    error = "GIF: the animation is already finished";
    return false;
  }
  if (!gif_) {
    error = "GIF: no frames to write";
    return false;
  }
  // The held frame goes out last, with its whole accumulated delay.
  if (!WriteFrame(pending_, pendingDelay_)) {
    error = failure_;
    return false;
  }
  finished_ = true;
  pending_ = {};
  canvas_ = {};
  int code = 0;
  GifFileType *gif = gif_;
  // gif_ is cleared before closing, so the destructor will not close it again whatever the close
  // returns.
  gif_ = nullptr;
  // Any byte the stream refused, at any point, fails Finish even when closing itself succeeded.
  if (EGifCloseFile(gif, &code) == GIF_ERROR || writeFailed_) {
    Fail(code);
    error = failure_;
    return false;
  }
  return true;
}

}  // namespace standin

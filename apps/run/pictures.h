// The runner's pictures: a renderer beside the recorder on every display, and
// its frames written out as PNG files and an animated GIF.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/common/output_watch.h"
#include "apps/run/options.h"
#include "standin/core/session.h"
#include "standin/images/animation.h"
#include "standin/output_file.h"
#include "standin/renderer.h"

namespace apps {

class Pictures {
 public:
  // Null with `error` when the outputs cannot be opened or the renderer cannot
  // start. A read-only GIF is replaced, and PNGs are written into a folder
  // holding another run's, only when `force`d.
  static std::unique_ptr<Pictures> Create(const PictureOptions &options, bool force, std::string &error);
  ~Pictures();  // output not committed is removed
  Pictures(const Pictures &) = delete;
  Pictures &operator=(const Pictures &) = delete;

  // Hooks everything onto `session`.
  void Attach(standin::Session &session);
  // Has `watch` watch the GIF and the PNGs as they are written.
  void Watch(OutputWatch &watch);
  // Finishes the GIF and moves every file into place.
  bool Commit(std::string &error);

 private:
  explicit Pictures(PictureOptions options) : options_(std::move(options)) {}
  std::string Opened(int display, int width, int height, standin::Surface &surface);
  std::string Repainted(int display);

  struct Display {
    std::unique_ptr<standin::DisplayPicture> picture;
    std::int64_t repaints = 0;
  };

  PictureOptions options_;
  std::unique_ptr<standin::Renderer> renderer_;
  std::vector<Display> displays_;
  std::string stagingDir_;             // PNGs wait here until committed
  std::vector<std::string> madeDirs_;  // the PNG folder and those made for it, ours to remove again
  bool committed_ = false;
  std::vector<std::string> pngs_;  // their names
  std::int64_t pngBytes_ = 0;      // and their bytes
  std::unique_ptr<standin::OutputFile> gifFile_;
  std::unique_ptr<standin::Animation> gif_;
  int gifDisplay_ = -1;
};

}  // namespace apps

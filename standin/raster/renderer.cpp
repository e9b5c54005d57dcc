// Pictures drawn by the stand-in's own pixel surface: on POSIX and in the browser.
#include "standin/raster/renderer.h"

#include "standin/raster/font.h"
#include "standin/raster/raster.h"
#include "standin/renderer.h"

namespace standin {
namespace {

// Owns the raster that `Open` attached the surface to, so the raster lives exactly as long as the
// picture; `Frame` reads the raster's image as the last repaint left it.
class RasterPicture : public DisplayPicture {
 public:
  explicit RasterPicture(std::unique_ptr<standin::Raster> raster) : raster_(std::move(raster)) {}
  const standin::Image &Frame() override { return raster_->Frame(); }

 private:
  std::unique_ptr<standin::Raster> raster_;
};

class RasterRenderer : public Renderer {
 public:
  explicit RasterRenderer(std::shared_ptr<standin::Font> font) : font_(std::move(font)) {}

  // Nothing is attached when the raster cannot be made. Otherwise the surface is attached before
  // the raster moves into the picture, which is safe because moving the pointer leaves the raster
  // object at the same address.
  std::unique_ptr<DisplayPicture> Open(int width, int height, standin::Surface &surface, std::string &error) override {
    auto raster = standin::Raster::Create(width, height, font_, error);
    if (!raster) return nullptr;
    surface.Attach(*raster);
    return std::make_unique<RasterPicture>(std::move(raster));
  }

 private:
  std::shared_ptr<standin::Font> font_;
};

}  // namespace

std::unique_ptr<Renderer> MakeRasterRenderer(std::shared_ptr<standin::Font> font) {
  return std::make_unique<RasterRenderer>(std::move(font));
}

}  // namespace standin

// What draws a display's repaints into pictures, as the platform's table
// gives it: the pixel surface (standin/raster/renderer.h), or the platform's
// GDI in the Win32 host (standin/win32/gdi_renderer.h).
#pragma once

#include <memory>
#include <string>

#include "standin/core/surface.h"
#include "standin/images/image.h"

namespace standin {

// One display's pictures.
class DisplayPicture {
 public:
  virtual ~DisplayPicture() = default;
  // The picture as the last repaint left it.
  virtual const standin::Image &Frame() = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws the calls made on `surface` from now on (attached to it, which the
  // picture must outlive); null with `error` for a display it cannot serve.
  virtual std::unique_ptr<DisplayPicture> Open(int width, int height, standin::Surface &surface,
                                               std::string &error) = 0;
};

}  // namespace standin

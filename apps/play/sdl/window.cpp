/*
 * Starts SDL's video with a desktop driver and keeps one window that shows a picture of fixed
 * size. Open picks the window's size from the asked zoom and the screen's usable area. Present
 * compares each picture with the last one sent (shown_ at shownView_) and sends only the changed
 * rectangles: either enlarged by a whole number straight into the window's pixels, or by
 * stretching the whole picture and sending the window's pixels around each change. PictureAt and
 * UnitsPerPixel map pointer coordinates through Fit on the drawable size.
 */
#include "apps/play/sdl/window.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "apps/play/damage.h"
#include "apps/play/options.h"

namespace play {

std::unique_ptr<Video> Video::Start(std::string &error) {
  // A click on a window without focus still presses the button under it.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The window's pixels are the platform's own (X11 shared memory), not a
  // texture drawn through GL, which costs a software GL far more.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Unless told otherwise, only a desktop will do: SDL would fall back to
  // drivers that show nothing (offscreen, dummy) or take over the console.
  if (!SDL_getenv("SDL_VIDEODRIVER")) {
    // X11 comes first when both variables are set, giving "x11,wayland".
    std::string drivers;
    if (SDL_getenv("DISPLAY")) drivers += "x11";
    if (SDL_getenv("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty()) {
      error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
      return nullptr;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // game controllers where there are any; none is no fault
  return std::unique_ptr<Video>(new Video());
}

// Ends all of SDL, the game controller subsystem included.
Video::~Video() { SDL_Quit(); }

std::unique_ptr<Window> Window::Open(const char *title, int width, int height, int zoom, std::string &error,
                                     std::string *note) {
  SDL_Rect usable{0, 0, width * std::max(zoom, 1), height * std::max(zoom, 1)};
  SDL_GetDisplayUsableBounds(0, &usable);
  // Room is left for the window's own frame; a picture too large for the
  // screen even at its own size starts scaled down to fit.
  const Viewport fit = Fit(width, height, std::max(usable.w - 32, 1), std::max(usable.h - 64, 1));
  // The largest whole zoom inside the fitted area, from 1 to kMaxZoom: a fitted width of 1000 for
  // a 320-wide picture gives 3.
  const int fits = std::clamp(fit.w / width, 1, kMaxZoom);
  // An asked zoom is kept only when both the width and the height fit inside the fitted area.
  const bool asked = zoom > 0 && width * zoom <= fit.w && height * zoom <= fit.h;
  if (zoom > 0 && !asked && note)
    *note = "--zoom " + std::to_string(zoom) + " does not fit the screen (" + std::to_string(usable.w) + "x" +
            std::to_string(usable.h) + "): " + (fit.w < width ? "scaled down to fit" : "zoom " + std::to_string(fits));
  int windowWidth = width * zoom, windowHeight = height * zoom;
  // A fitted area narrower than the picture takes the fitted size itself (scaled down); otherwise
  // the window is the picture at the whole zoom.
  if (!asked) {
    zoom = fits;
    windowWidth = fit.w < width ? fit.w : width * zoom;
    windowHeight = fit.w < width ? fit.h : height * zoom;
  }
  WindowPtr window(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth, windowHeight,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
                   &SDL_DestroyWindow);
  if (!window) {
    error = SDL_GetError();
    return nullptr;
  }
  // The minimum is no larger than the starting size, so a small window is never forced to grow.
  SDL_SetWindowMinimumSize(window.get(), std::min(windowWidth, 320), std::min(windowHeight, 200));
  // Present draws into this surface, so a window that cannot give one fails here.
  if (!SDL_GetWindowSurface(window.get())) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(std::move(window), width, height));
}

Viewport Window::View(double &unitsX, double &unitsY) const {
  int drawableWidth = 0, drawableHeight = 0, windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSizeInPixels(window_.get(), &drawableWidth, &drawableHeight);
  SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
  // Drawable pixels per window unit, 2.0 for 2560 drawable pixels in a 1280-unit window; 1 when
  // the window reports no size.
  unitsX = windowWidth > 0 ? static_cast<double>(drawableWidth) / windowWidth : 1.0;
  unitsY = windowHeight > 0 ? static_cast<double>(drawableHeight) / windowHeight : 1.0;
  return Fit(width_, height_, drawableWidth, drawableHeight);
}

SDL_Rect Window::Draw(SDL_Surface *surface, const Viewport &view, const standin::Image &picture, Rect part) const {
  // Whole zoom only: the caller sends this path only views at least as wide as the picture. A part
  // at x=10 with zoom 3 lands at view.x + 30.
  const int zoom = view.w / width_;
  const SDL_Rect out{view.x + part.x * zoom, view.y + part.y * zoom, part.w * zoom, part.h * zoom};
  auto *const base = static_cast<std::uint8_t *>(surface->pixels);
  const auto rowBytes = static_cast<std::size_t>(out.w) * 4;
  for (int y = part.y; y < part.Bottom(); ++y) {
    std::uint8_t *const first = base + static_cast<std::ptrdiff_t>(view.y + y * zoom) * surface->pitch + out.x * 4;
    auto *const row = reinterpret_cast<std::uint32_t *>(first);
    const std::uint32_t *const in = picture.pixels.data() + static_cast<std::ptrdiff_t>(y) * width_ + part.x;
    // Each picture pixel is repeated zoom times along the first surface row, which the next loop
    // copies down zoom - 1 times.
    for (int x = 0; x < part.w; ++x) std::fill_n(row + x * zoom, zoom, in[x]);
    for (int k = 1; k < zoom; ++k)
      std::memcpy(first + static_cast<std::ptrdiff_t>(k) * surface->pitch, first, rowBytes);
  }
  return out;
}

bool Window::Present(const standin::Image &picture, std::string &error) {
  if (picture.width != width_ || picture.height != height_) {
    error = "the picture does not match the window";
    return false;
  }
  SDL_Surface *const surface = SDL_GetWindowSurface(window_.get());
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  const Viewport view = Fit(width_, height_, surface->w, surface->h);
  // Everything is sent after start or Invalidate, or when the picture's place in the window moved
  // or changed size.
  const bool whole = shown_.pixels.empty() || view != shownView_;
  const std::vector<Rect> parts = whole ? std::vector<Rect>{{0, 0, width_, height_}} : Changes(shown_, picture);
  // A zero-width view leaves shown_ as it was, so the next visible view differs from shownView_
  // and is sent whole.
  if (parts.empty() || view.w <= 0) return true;
  // The area around the picture gets a fixed dark colour.
  if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x16, 0x18, 0x1A));

  std::vector<SDL_Rect> sent;
  // Draw copies 32-bit pixels unchanged, so it needs a surface in the picture's own format.
  if (view.w >= width_ && surface->format->format == SDL_PIXELFORMAT_RGB888) {
    // Whole-number scales keep every pixel sharp, and each change is enlarged alone.
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
      error = SDL_GetError();
      return false;
    }
    for (const Rect &part : parts) sent.push_back(Draw(surface, view, picture, part));
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  } else {
    // Scaled down (smoothed) or to pixels of another format: the picture is
    // scaled whole, and the window's pixels around each change are sent.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> source(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t *>(picture.pixels.data()), width_, height_, 32,
                                           width_ * 4, SDL_PIXELFORMAT_RGB888),
        &SDL_FreeSurface);
    SDL_Rect target{view.x, view.y, view.w, view.h};
    // Linear smoothing first, then SDL's plain scaled blit if that fails; the error is reported
    // only when both fail.
    if (!source || (SDL_SoftStretchLinear(source.get(), nullptr, surface, &target) != 0 &&
                    SDL_BlitScaled(source.get(), nullptr, surface, &target) != 0)) {
      error = SDL_GetError();
      return false;
    }
    for (const Rect &part : parts) {
      // Each change is widened by one picture pixel on every side, rounded outward and clipped to
      // the view, since smoothing spreads a pixel into its neighbours. With width 320, view.w 240
      // and part.x 100, x0 is view.x + 99*240/320 = view.x + 74.
      const auto x0 = std::max(view.x, view.x + static_cast<int>(std::int64_t{part.x - 1} * view.w / width_));
      const auto y0 = std::max(view.y, view.y + static_cast<int>(std::int64_t{part.y - 1} * view.h / height_));
      const auto x1 = std::min(
          view.x + view.w, view.x + static_cast<int>((std::int64_t{part.Right() + 1} * view.w + width_ - 1) / width_));
      const auto y1 =
          std::min(view.y + view.h,
                   view.y + static_cast<int>((std::int64_t{part.Bottom() + 1} * view.h + height_ - 1) / height_));
      sent.push_back({x0, y0, x1 - x0, y1 - y0});
    }
  }
  // A whole picture sends the entire surface; otherwise only the collected rectangles are sent.
  const int status = whole ? SDL_UpdateWindowSurface(window_.get())
                           : SDL_UpdateWindowSurfaceRects(window_.get(), sent.data(), static_cast<int>(sent.size()));
  if (status != 0) {
    error = SDL_GetError();
    return false;
  }
  // Stored only after a successful send, so a failed send is compared against the older picture
  // next time.
  shown_ = picture;
  shownView_ = view;
  return true;
}

std::optional<Point> Window::PictureAt(int x, int y) const {
  double unitsX = 1, unitsY = 1;
  const Viewport view = View(unitsX, unitsY);
  // Window units become drawable pixels, truncated, before being mapped through the current view.
  return ToPicture(view, width_, height_, {static_cast<int>(x * unitsX), static_cast<int>(y * unitsY)});
}

void Window::ToggleFullscreen() {
  SDL_Window *const window = window_.get();
  // A saved place means the window is full screen now; restoring it clears that place.
  if (windowed_) {
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, windowed_->w, windowed_->h);
    SDL_SetWindowPosition(window, windowed_->x, windowed_->y);
    windowed_.reset();
  } else {
    SDL_Rect screen;
    // Without the display's bounds the window stays as it is; a failed display query counts as
    // display 0.
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &screen) != 0) return;
    SDL_Rect was;
    SDL_GetWindowPosition(window, &was.x, &was.y);
    SDL_GetWindowSize(window, &was.w, &was.h);
    windowed_ = was;
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, screen.x, screen.y);
    SDL_SetWindowSize(window, screen.w, screen.h);
    SDL_RaiseWindow(window);
  }
  // The surface changes size, so the next Present must send everything.
  Invalidate();
}

double Window::UnitsPerPixel() const {
  double unitsX = 1, unitsY = 1;
  const Viewport view = View(unitsX, unitsY);
  // For a 320-wide picture in a 1280-pixel view with 2 pixels per unit, one picture pixel is 2
  // window units.
  return static_cast<double>(view.w) / width_ / unitsX;
}

void Window::Capture(bool on) {
  // The flag is set even when neither relative mode nor the grab takes effect.
  captured_ = on;
  // Where relative mode cannot be had, the pointer is at least kept in the window.
  if (SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) != 0)
    SDL_SetWindowGrab(window_.get(), on ? SDL_TRUE : SDL_FALSE);
}

}  // namespace play

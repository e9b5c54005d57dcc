// The desktop side: SDL's video started for the program's life, and one
// resizable window that shows the cockpit picture enlarged by a whole number,
// pixels kept sharp (nearest neighbour), on high-DPI screens too. The picture
// goes to the window's own pixels (no GPU, no GL): only the parts that changed
// since the last one are scaled and sent to the screen.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "apps/play/layout.h"
#include "standin/images/image.h"

namespace play {

class Video {
 public:
  // Null with the reason in `error` when there is no graphical display. The
  // desktop is found through DISPLAY (X11) or WAYLAND_DISPLAY; SDL_VIDEODRIVER,
  // when set, picks SDL's driver instead.
  static std::unique_ptr<Video> Start(std::string &error);
  ~Video();
  Video(const Video &) = delete;
  Video &operator=(const Video &) = delete;

 private:
  Video() = default;
};

class Window {
 public:
  // A window for a `width` × `height` picture shown `zoom` times enlarged; zoom
  // 0 picks the largest that fits the screen, and a zoom that does not fit is
  // brought down to that, said in `note`. Null with `error` on failure.
  static std::unique_ptr<Window> Open(const char *title, int width, int height, int zoom, std::string &error,
                                      std::string *note = nullptr);

  // Shows `picture` (of the size given at Open), as large as fits the window.
  // Sends nothing when it equals the last one and the window kept its pixels.
  bool Present(const standin::Image &picture, std::string &error);
  // The window's pixels were lost or resized: the next Present sends all.
  void Invalidate() { shown_ = {}; }
  // The picture pixel under a point in window coordinates, as last presented.
  std::optional<Point> PictureAt(int x, int y) const;
  // Window units (those of pointer motion) per picture pixel, as last presented.
  double UnitsPerPixel() const;
  // F11: the whole screen, the picture at the best zoom there, or back to the
  // window as it was. Done by the window itself (no border, the screen's
  // size), so that it works with a window manager and without one.
  void ToggleFullscreen();
  // Holds the pointer while a game is played, hidden, reporting its motion
  // alone (relative mode), or lets it go.
  void Capture(bool on);
  bool Captured() const { return captured_; }

 private:
  using WindowPtr = std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)>;
  Window(WindowPtr window, int width, int height) : window_(std::move(window)), width_(width), height_(height) {}
  // The picture's place in the drawable area, and drawable pixels per window unit.
  Viewport View(double &unitsX, double &unitsY) const;
  // `part` of the picture into `surface` at `view`, enlarged, and the
  // surface's rectangle it covers.
  SDL_Rect Draw(SDL_Surface *surface, const Viewport &view, const standin::Image &picture, Rect part) const;
  bool captured_ = false;
  std::optional<SDL_Rect> windowed_;  // the window's place while full screen

  WindowPtr window_;
  int width_;
  int height_;
  standin::Image shown_;  // as last sent; empty when the window must be sent whole
  Viewport shownView_;
};

}  // namespace play

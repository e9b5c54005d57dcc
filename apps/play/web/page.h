// The cockpit in a browser page: the same cockpit, layout, picture and driver
// as the desktop's, with the page's input (pointer, keys, focus) handed to the
// driver and the picture given out as RGBA bytes for a canvas. The page calls
// Tick at the cockpit's refresh rate; everything else as events come.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/play/cockpit.h"
#include "apps/play/driver.h"
#include "apps/play/layout.h"
#include "apps/play/picture.h"

namespace play::web {

// What a key press or a click asks of the page's script.
enum class PageRequest { Ignored, Used, Screenshot, FreePointer, CapturePointer };

class Page {
 public:
  // `displays` (1 or 2) displays of 320 × 320; null with `error` when the module cannot be loaded.
  static std::unique_ptr<Page> Create(int displays, std::string &error);
  Page(const Page &) = delete;
  Page &operator=(const Page &) = delete;

  int Width() const { return layout_.width; }
  int Height() const { return layout_.height; }

  // One refresh: each display repainted in turn, with the cursor that the
  // pointer's travel gives it, then the picture composed; its RGBA bytes.
  const std::uint8_t *Tick();

  // The pointer moved by (dx, dy) picture pixels, fractions kept, to (x, y)
  // of the picture; `inside` false off the canvas (or while locked).
  void Pointer(double dx, double dy, double x, double y, bool inside);
  // The main button pressed or let go where the pointer is.
  PageRequest Button(bool down);
  // A key by its browser name (KeyboardEvent.code).
  PageRequest KeyDown(std::string_view code);
  void KeyUp(std::string_view code);
  // Whether the page holds the pointer (pointer lock).
  void Captured(bool captured) { driver_.Captured(captured); }
  // Losing focus or visibility pauses.
  void Focus(bool focused);

 private:
  Page(std::shared_ptr<standin::Font> font, Layout layout, std::unique_ptr<Cockpit> cockpit);

  std::shared_ptr<standin::Font> font_;
  Layout layout_;
  std::unique_ptr<Cockpit> cockpit_;
  Driver driver_;
  Fonts fonts_;
  std::optional<Point> at_;  // the picture pixel under the pointer
  std::vector<std::uint8_t> rgba_;
};

}  // namespace play::web

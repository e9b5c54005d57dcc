// The cockpit as every shell drives it, the desktop window and the browser
// page alike: keys by scan code with each display's own Shift, clicks on the
// picture, and the tick that tells each display its cursor (the pointer's
// travel, for the display under it only) and repaints it. A shell turns its
// events into these calls and shows the picture; what only a shell can do
// (save a picture, go full screen, let the pointer go, quit) comes back to it
// as a request.
#pragma once

#include <functional>
#include <optional>

#include "apps/play/cockpit.h"
#include "apps/play/cursor_share.h"
#include "apps/play/keys.h"
#include "apps/play/layout.h"

namespace play {

// What the cockpit asks of the shell: nothing more (None), or nothing at all
// because the key means nothing to it (Unused: a browser keeps its own use).
enum class Request { None, Unused, Screenshot, Fullscreen, Reload, CapturePointer, FreePointer, Quit };

// Where the pointer is as a display is about to repaint: in the shell's own
// pixels (the desktop's or the page's, which the travel is measured in), over
// a point of the cockpit picture or outside it; or a cursor a script set,
// which the host reports as it is.
struct PointerReading {
  Point pointer;
  std::optional<Point> over;
  std::optional<Point> scripted;
};

class Driver {
 public:
  // The pointer's travel is reported `mouseScale` times over.
  Driver(Cockpit &cockpit, const Layout &layout, int mouseScale)
      : cockpit_(cockpit), layout_(layout), share_(mouseScale) {}

  // A key pressed or let go, by scan code (0 for a key the host has no code for).
  Request KeyDown(unsigned code);
  void KeyUp(unsigned code) { shift_.Up(code); }

  // The main button pressed at a point of the picture (or outside it): a
  // control is pressed and held, and a click elsewhere on a display asks for
  // the pointer, to play. Let go: the held control is released.
  Request ButtonDown(std::optional<Point> at);
  void ButtonUp() { cockpit_.Release(); }

  // Whether the shell holds the pointer for playing; Esc lets it go first.
  void Captured(bool captured) { captured_ = captured; }
  // Focus lost: keys held are forgotten, a held control released, the game
  // paused (and stays paused when the focus comes back).
  void FocusLost();

  // One refresh: before each display repaints, `reading(display)` says where
  // the pointer is (a shell may wait for that display's share of the interval
  // there). While paused or showing help the pointer's travel reaches no
  // display, so nothing jumps on resuming.
  void Tick(const std::function<PointerReading(int display)> &reading);

 private:
  Cockpit &cockpit_;
  const Layout &layout_;
  ShiftKeys shift_;
  CursorShare share_;
  bool captured_ = false;
};

}  // namespace play

// The cockpit as every shell drives it, the desktop window and the browser
// page alike: keys by scan code with each display's own Shift, clicks on the
// picture, and the tick that tells each display its cursor (the pointer's
// travel, for the display under it only) and repaints it. A shell turns its
// events into these calls and shows the picture; what only a shell can do
// (save a picture, go full screen, let the pointer go, quit) comes back to it
// as a request.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "apps/play/cockpit.h"
#include "apps/play/keys.h"
#include "apps/play/layout.h"

namespace play {

// What the cockpit asks of the shell: nothing more (None), or nothing at all
// because the key means nothing to it (Unused: a browser keeps its own use).
// ConfirmQuit: Esc with a game in progress, which quits only when pressed again.
enum class Request { None, Unused, Screenshot, Fullscreen, Reload, CapturePointer, FreePointer, ConfirmQuit, Quit };

class Driver {
 public:
  // The pointer's travel, in display pixels, is reported `mouseScale` times over.
  Driver(Cockpit &cockpit, const Layout &layout, int mouseScale);

  // A key pressed or let go, by scan code (0 for a key the host has no code
  // for). Left and Right with a display's Shift also move that display's
  // cursor at a steady pace while held.
  Request KeyDown(unsigned code);
  void KeyUp(unsigned code);

  // The main button pressed at a point of the picture (or outside it): a
  // control is pressed and held, and a click elsewhere on a display asks for
  // the pointer, to play that display. Let go: the held control is released.
  Request ButtonDown(std::optional<Point> at);
  void ButtonUp() { cockpit_.Release(); }

  // Whether the shell holds the pointer (hidden, in relative mode) for
  // playing the display last clicked; Esc lets it go first.
  void Captured(bool captured);
  // Focus lost: keys held are forgotten, a held control released, the game
  // paused (and stays paused when the focus comes back).
  void FocusLost();

  // The pointer moved by (dx, dy) display pixels, fractions and all, to
  // `at` of the picture (none outside it). Held by the shell, all of it is
  // the played display's travel; otherwise the travel goes to the display
  // under the pointer, and a move onto a display from elsewhere is no travel.
  void PointerMoved(std::optional<Point> at, double dx, double dy);
  // A game controller's stick or pad, -1 to 1 across: moves the played
  // display's cursor (or the one last under the pointer) at the steady pace.
  void Steer(double x) { steer_ = x; }
  // From now on the host reports this cursor as it is, to every display (an
  // event script's); the pointer's travel no longer counts.
  void ScriptCursor(Point cursor) { scripted_ = cursor; }

  // One refresh: before each display repaints, `before(display)` runs (a
  // shell may wait there for that display's share of the interval and take
  // in the pointer's motion); the display is told its cursor and repainted.
  // While paused or showing help the travel reaches no display, so nothing
  // jumps on resuming.
  void Tick(const std::function<void(int display)> &before);

 private:
  struct Travel {
    double x = 0;
    double y = 0;
  };
  Travel &Of(int display) { return pending_[static_cast<std::size_t>(display)]; }
  int Steered() const;

  Cockpit &cockpit_;
  const Layout &layout_;
  ShiftKeys shift_;
  int scale_;
  // What the host reports: a cursor whose travel is the sum of every
  // display's, in whole display pixels scaled, wrapping as the platform's
  // 32-bit values do; the fraction of a pixel is carried to the next repaint.
  std::uint32_t reportedX_ = 0, reportedY_ = 0;
  Travel carry_;
  std::vector<Travel> pending_;  // travel over each display since it last repainted
  std::optional<int> lastOver_;  // the display under the pointer at its last move
  std::optional<int> clicked_;   // the display a click asked to play
  std::optional<int> played_;    // the display the held pointer plays
  std::optional<Point> scripted_;
  std::vector<int> arrows_;  // per display: -1 Left held, 1 Right held, 0 neither
  double steer_ = 0;
  bool quitAsked_ = false;  // Esc was pressed with a game in progress, and nothing since
};

}  // namespace play

/*
 * Turns a shell's key, button, pointer and stick events into cockpit calls and keeps the cursor
 * the host reports. Keys go through ShiftKeys either to a display or to the cockpit's own actions,
 * and the cockpit's actions return a Request for what only the shell can do. Pointer travel, arrow
 * pace and stick pace build up per display in pending_ and are only taken at Tick. Tick hands each
 * display the shared reported cursor and repaints it in turn. ButtonDown records the clicked
 * display, and Captured must follow for that display to become the played one.
 */
#include "apps/play/driver.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace play {
namespace {

// These are the table's Left and Right codes; they set a display's arrow hold only when a Shift
// routes them to that display.
constexpr unsigned kLeftArrow = 0xCB, kRightArrow = 0xCD;

// Display pixels a held arrow key or a full stick moves the cursor each
// refresh, for a display `width` wide: across it in about 2.5 s at the
// cockpit's 0.03 s.
double Pace(int width) { return width / 80.0; }

}  // namespace

Driver::Driver(Cockpit &cockpit, const Layout &layout, int mouseScale)
    : cockpit_(cockpit),
      layout_(layout),
      scale_(mouseScale),
      pending_(static_cast<std::size_t>(cockpit.Displays())),
      arrows_(static_cast<std::size_t>(cockpit.Displays())) {}

Request Driver::KeyDown(unsigned code) {
  // Read and cleared before anything else, so any key between two Esc presses, even a Shift or an
  // ignored key, cancels the pending confirmation.
  const bool quitAsked = std::exchange(quitAsked_, false);
  const KeyRoute route = shift_.Down(code, cockpit_.Displays());
  switch (route.kind) {
    case KeyRoute::Kind::Ignore: return Request::Unused;
    case KeyRoute::Kind::Display:
      // The arrow hold is set and the key is still passed on to the display below.
      if (code == kLeftArrow || code == kRightArrow)
        arrows_[static_cast<std::size_t>(route.display)] = code == kLeftArrow ? -1 : 1;
      cockpit_.At(route.display).Key(route.code);
      return Request::None;
    case KeyRoute::Kind::Cockpit: break;
  }
  switch (route.action) {
    case CockpitKey::Help: cockpit_.ToggleHelp(); break;
    case CockpitKey::Pause:
      cockpit_.TogglePause();
      // Pausing while the pointer is held asks the shell to let it go.
      if (cockpit_.Paused() && played_) return Request::FreePointer;
      break;
    case CockpitKey::Step: cockpit_.Step(); break;
    case CockpitKey::Fullscreen: return Request::Fullscreen;
    case CockpitKey::Reload: return Request::Reload;
    case CockpitKey::Screenshot: return Request::Screenshot;
    case CockpitKey::Quit: {
      // Esc closes the help and the button menus first, then lets a held
      // pointer go, then quits: at once, or when pressed again while a game
      // is in progress.
      if (cockpit_.Help()) {
        cockpit_.ToggleHelp();
        return Request::None;
      }
      // Every display's open menu closes in one press, and Esc stops there.
      bool menus = false;
      for (int d = 0; d < cockpit_.Displays(); ++d)
        if (cockpit_.At(d).Shown() == Page::Menu) {
          cockpit_.At(d).Menu();
          menus = true;
        }
      if (menus) return Request::None;
      // A held pointer is let go before quitting is considered; the shell's Captured(false) clears
      // played_, so the next Esc goes on.
      if (played_) return Request::FreePointer;
      bool playing = false;
      // A display counts as playing while its mode page shows and its watch reports no end;
      // without a watch GameEnded is false, so any mode page counts.
      for (int d = 0; d < cockpit_.Displays(); ++d)
        playing = playing || (cockpit_.At(d).Shown() == Page::Mode && !cockpit_.At(d).GameEnded());
      // The first Esc during a game sets the flag; only an Esc as the very next key finds
      // quitAsked true and quits.
      if (playing && !quitAsked) {
        quitAsked_ = true;
        return Request::ConfirmQuit;
      }
      return Request::Quit;
    }
  }
  return Request::None;
}

void Driver::KeyUp(unsigned code) {
  shift_.Up(code);
  // The release carries no Shift route, so every display holding that direction stops: Left up
  // clears each -1, Right up each 1.
  if (code == kLeftArrow || code == kRightArrow)
    for (int &arrow : arrows_)
      if (arrow == (code == kLeftArrow ? -1 : 1)) arrow = 0;
}

Request Driver::ButtonDown(std::optional<Point> at) {
  if (!at) return Request::None;
  // Controls take precedence over the panel beneath them, and the control stays held until
  // ButtonUp or FocusLost releases it.
  if (const auto control = layout_.HitTest(*at)) {
    cockpit_.Press(*control);
    return Request::None;
  }
  // Remembered even while paused, but capture is only asked for when not paused; a click outside
  // every panel clears it.
  clicked_ = layout_.PanelAt(*at);
  return clicked_ && !cockpit_.Paused() ? Request::CapturePointer : Request::None;
}

void Driver::Captured(bool captured) {
  played_ = captured ? clicked_ : std::nullopt;
  lastOver_.reset();  // where the pointer shows again is no travel
}

void Driver::FocusLost() {
  shift_.Forget();
  std::fill(arrows_.begin(), arrows_.end(), 0);
  cockpit_.Release();
  cockpit_.Pause();
}

void Driver::PointerMoved(std::optional<Point> at, double dx, double dy) {
  if (played_) {
    Of(*played_).x += dx;
    Of(*played_).y += dy;
    return;
  }
  const std::optional<int> over = at ? layout_.PanelAt(*at) : std::nullopt;
  // Travel counts only when the previous move was over the same display, so entering a display, or
  // coming back from outside, moves nothing.
  if (over && over == lastOver_) {
    Of(*over).x += dx;
    Of(*over).y += dy;
  }
  lastOver_ = over;
}

int Driver::Steered() const { return played_ ? *played_ : lastOver_ ? *lastOver_ : 0; }

void Driver::Tick(const std::function<void(int display)> &before) {
  const bool frozen = cockpit_.Paused() || cockpit_.Help();
  // At width 400 Pace gives 5, so a full stick adds 5 pixels per tick to the steered display and
  // half a stick 2.5.
  if (!frozen && steer_ != 0) Of(Steered()).x += steer_ * Pace(cockpit_.At(Steered()).Width());
  for (int d = 0; d < cockpit_.Displays(); ++d) {
    // Runs before the arrow pace and the pending travel are taken, so motion the shell feeds in
    // here counts for this repaint.
    before(d);
    if (!frozen && arrows_[static_cast<std::size_t>(d)] != 0)
      Of(d).x += arrows_[static_cast<std::size_t>(d)] * Pace(cockpit_.At(d).Width());
    Travel travel = std::exchange(Of(d), Travel{});
    // Taken and then dropped while frozen, so travel gathered during a pause never arrives later.
    if (frozen) travel = {};
    // Whole display pixels are reported, scaled; a module that divides the
    // travel by the scale then loses none of it to rounding.
    const double x = carry_.x + travel.x, y = carry_.y + travel.y;
    const double wholeX = std::floor(x), wholeY = std::floor(y);
    carry_ = {x - wholeX, y - wholeY};
    // Scaled in 64 bits, then wrapped to 32: with scale 4, 2 pixels add 8, while -1 adds
    // 4294967292, which the signed cast below reads back as -4.
    reportedX_ += static_cast<std::uint32_t>(static_cast<std::int64_t>(wholeX) * scale_);
    reportedY_ += static_cast<std::uint32_t>(static_cast<std::int64_t>(wholeY) * scale_);
    // A scripted cursor replaces what displays are told, while the reported sum keeps accumulating
    // underneath.
    const POINT cursor = scripted_ ? POINT{scripted_->x, scripted_->y}
                                   : POINT{static_cast<LONG>(static_cast<std::int32_t>(reportedX_)),
                                           static_cast<LONG>(static_cast<std::int32_t>(reportedY_))};
    cockpit_.SetCursor(cursor);
    cockpit_.Repaint(d);
  }
}

}  // namespace play

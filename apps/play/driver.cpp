#include "apps/play/driver.h"

namespace play {

Request Driver::KeyDown(unsigned code) {
  const KeyRoute route = shift_.Down(code, cockpit_.Displays());
  switch (route.kind) {
    case KeyRoute::Kind::Ignore: return Request::Unused;
    case KeyRoute::Kind::Display: cockpit_.At(route.display).Key(route.code); return Request::None;
    case KeyRoute::Kind::Cockpit: break;
  }
  switch (route.action) {
    case CockpitKey::Help: cockpit_.ToggleHelp(); break;
    case CockpitKey::Pause:
      cockpit_.TogglePause();
      if (cockpit_.Paused() && captured_) return Request::FreePointer;
      break;
    case CockpitKey::Step: cockpit_.Step(); break;
    case CockpitKey::Fullscreen: return Request::Fullscreen;
    case CockpitKey::Reload: return Request::Reload;
    case CockpitKey::Screenshot: return Request::Screenshot;
    case CockpitKey::Quit: return captured_ ? Request::FreePointer : Request::Quit;
  }
  return Request::None;
}

Request Driver::ButtonDown(std::optional<Point> at) {
  if (!at) return Request::None;
  if (const auto control = layout_.HitTest(*at)) {
    cockpit_.Press(*control);
    return Request::None;
  }
  return layout_.PanelAt(*at) && !cockpit_.Paused() ? Request::CapturePointer : Request::None;
}

void Driver::FocusLost() {
  shift_.Forget();
  cockpit_.Release();
  cockpit_.Pause();
}

void Driver::Tick(const std::function<PointerReading(int display)> &reading) {
  for (int d = 0; d < cockpit_.Displays(); ++d) {
    const PointerReading now = reading(d);
    Point p;
    if (now.scripted) {
      p = *now.scripted;
    } else {
      const bool frozen = cockpit_.Paused() || cockpit_.Help();
      p = share_.ForRepaint(d, now.pointer, now.over && !frozen ? layout_.PanelAt(*now.over) : std::nullopt);
    }
    cockpit_.SetCursor(POINT{p.x, p.y});
    cockpit_.Repaint(d);
  }
}

}  // namespace play

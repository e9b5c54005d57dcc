/*
 * Owns the session that runs the module and one Display per screen, and routes the cockpit's
 * controls, cursor and repaints to them. Create builds the displays, then starts recording and
 * loads the module. Reload and Shutdown unload through the session and make each display forget
 * its mode object; Reload then reopens each display in the mode it showed. Session warnings
 * collect in warnings_ until taken.
 */
#include "apps/play/cockpit.h"

#include <utility>

#include "standin/platform.h"

namespace play {

Cockpit::Cockpit(standin::TraceSink *log) : session_(log, standin::ThePlatform().openModule) {
  // The display number the session passes is dropped; only the text is kept for TakeWarnings.
  session_.OnWarning([this](int, const std::string &warning) { warnings_.push_back(warning); });
}

std::unique_ptr<Cockpit> Cockpit::Create(const std::string &plugin, int displays, int width, int height,
                                         std::shared_ptr<standin::Font> font, standin::TraceSink *log,
                                         standin::TraceSink *record, GameHints hints, standin::CallGuard *guard,
                                         std::string &error) {
  std::unique_ptr<Cockpit> cockpit(new Cockpit(log));
  cockpit->session_.Guard(guard);
  cockpit->hints_ = std::move(hints);
  for (int d = 0; d < displays; ++d) {
    auto display = Display::Create(d, width, height, font, cockpit->session_, cockpit->hints_, error);
    if (!display) return nullptr;
    cockpit->displays_.push_back(std::move(display));
  }
  // Recording is switched on only after every display is built, just before the module loads.
  cockpit->session_.Record(record);
  cockpit->plugin_ = plugin;
  // A crash during loading still returns the cockpit, whose Crashed() and Crash() then tell what
  // happened.
  if (!cockpit->session_.Load(plugin, error) && !cockpit->session_.Crashed()) return nullptr;
  return cockpit;
}

bool Cockpit::Reload(std::string &error) {
  if (session_.Crashed()) {
    error = "the module crashed: nothing more is asked of it";
    return false;
  }
  // Each display's mode name and page are read before unloading, because Forget clears the mode id
  // and unloading unregisters the modes.
  std::vector<std::pair<std::string, Page>> shown;
  for (const auto &display : displays_) {
    const standin::Mode *mode = display->ActiveMode();
    shown.emplace_back(mode ? mode->name : std::string(), display->Shown());
  }
  // Dropping the held control means a later Release sends nothing to the newly opened mode object.
  held_.reset();
  session_.Record(nullptr);
  session_.Unload();
  for (auto &display : displays_) display->Forget();
  if (!session_.Load(plugin_, error)) return false;
  for (std::size_t d = 0; d < displays_.size(); ++d)
    if (!shown[d].first.empty()) displays_[d]->Reopen(shown[d].first, shown[d].second);
  return true;
}

Cockpit::~Cockpit() { Shutdown(); }

void Cockpit::Shutdown() {
  // Returning when nothing is loaded makes a second call, such as the destructor's after an
  // explicit Shutdown, do nothing.
  if (!session_.Loaded()) return;
  held_.reset();
  session_.Unload();
  for (auto &display : displays_) display->Forget();
  session_.Record(nullptr);
}

void Cockpit::Press(Control control) {
  if (control.display < 0 || control.display >= Displays()) return;
  held_ = control;
  Display &display = At(control.display);
  if (control.kind == Control::Kind::Side) {
    display.PressButton(control.index);
    return;
  }
  switch (static_cast<HostButton>(control.index)) {
    case HostButton::Power: display.Power(); break;
    case HostButton::Select: display.Select(); break;
    case HostButton::Menu: display.Menu(); break;
  }
}

void Cockpit::Release() {
  if (!held_) return;
  if (held_->kind == Control::Kind::Side) At(held_->display).ReleaseButton(held_->index);
  held_.reset();
}

void Cockpit::SetCursor(POINT position) {
  if (cursor_ && cursor_->x == position.x && cursor_->y == position.y) return;
  cursor_ = position;
  session_.SetCursor(position);
}

void Cockpit::Repaint(int display) {
  // steps_ is shared by all displays: after Step with two displays, two repaints are let through
  // in all, whichever displays ask.
  if (help_ || (paused_ && steps_ == 0)) return;
  if (paused_) --steps_;
  At(display).Repaint();
}

}  // namespace play

/*
 * Drives one display's pages (off, mode selection, a mode, its menu) and the mode object opened on
 * it through the shared session. Choose opens a mode object and attaches the display's raster, and
 * any end watch, to its surface. Close and Forget drop that object, and Reopen restores a mode
 * after the module is loaded again. Buttons and keys act on the selection page or pass to the live
 * mode, depending on the page.
 */
#include "apps/play/display.h"

#include <algorithm>
#include <cstdio>

#include "apps/play/layout.h"

namespace play {

using standin::Host;

std::unique_ptr<Display> Display::Create(int number, int width, int height, std::shared_ptr<standin::Font> font,
                                         standin::Session &session, const GameHints &hints, std::string &error) {
  auto raster = standin::Raster::Create(width, height, std::move(font), error);
  if (!raster) return nullptr;
  // The end watch comes from the hints' factory when there is one; otherwise this display watches
  // for no end.
  return std::unique_ptr<Display>(
      new Display(number, width, height, std::move(raster), session, hints.watch ? hints.watch() : nullptr));
}

Display::Display(int number, int width, int height, std::unique_ptr<standin::Raster> raster, standin::Session &session,
                 std::unique_ptr<EndWatch> watch)
    : number_(number),
      width_(width),
      height_(height),
      raster_(std::move(raster)),
      watch_(std::move(watch)),
      session_(session) {}

Display::~Display() { Close(); }

const standin::Mode *Display::ActiveMode() const { return Live() ? Host::Instance().FindMode(modeId_) : nullptr; }

// Forget only clears this display's own state and asks nothing of the session; the cockpit calls
// it after the module is unloaded.
void Display::Forget() {
  open_ = -1;
  modeId_ = 0;
  pressed_ = -1;
  labels_.clear();
  menu_.clear();
}

void Display::Reopen(const std::string &name, Page page) {
  for (const standin::Mode &mode : Host::Instance().Modes()) {
    if (mode.name != name) continue;
    lastModeId_ = mode.id;
    // The mode is remembered as the last one chosen even while the display is off, so that Power
    // opens it later.
    if (page == Page::Off) return;
    Choose(mode);
    // A display that was on its menu comes back on the mode page, since the menu items belonged to
    // the old object.
    page_ = page == Page::Select ? Page::Select : Page::Mode;
    return;
  }
}

void Display::Close() {
  // Closing leaves an off display off and sends any other display back to the selection page.
  if (page_ != Page::Off) page_ = Page::Select;
  if (Live() && session_.IsOpen(open_)) session_.Close(open_);
  Forget();
}

// Another mode's object goes; the same mode's live object is shown again.
void Display::Choose(standin::Mode mode) {
  if (Live() && modeId_ == mode.id) {
    page_ = Page::Mode;
    return;
  }
  Close();
  std::string error;  // a mode with no message handler is named here, as any that will not open
  // On failure the display stays closed, on the selection page or off as Close left it, and any
  // error is printed.
  const auto opened = session_.Open(width_, height_, mode.id, error);
  if (!opened) {
    if (!error.empty()) std::fprintf(stderr, "velbrik-play: display %d: %s\n", number_, error.c_str());
    return;
  }
  open_ = *opened;
  modeId_ = lastModeId_ = mode.id;
  page_ = Page::Mode;
  // A fresh mode starts on a blank surface.
  standin::Surface &surface = *session_.SurfaceOf(open_);
  surface.Attach(*raster_);
  if (watch_) surface.Attach(watch_->Target());
  raster_->BeginFrame();
  for (int bt = 0; bt < kSideButtons; ++bt) {
    // One label per side button, empty where the mode gives none; Label() reads from this list.
    labels_.push_back(session_.Label(open_, bt).value_or(""));
  }
}

void Display::Power() {
  if (page_ != Page::Off) {
    Close();
    page_ = Page::Off;
    return;
  }
  page_ = Page::Select;
  // Turning on reopens the mode last chosen if the module still has it; otherwise the selection
  // page shows.
  if (const standin::Mode *last = Host::Instance().FindMode(lastModeId_)) Choose(*last);
}

void Display::Select() {
  if (page_ == Page::Off) return;
  // From selection it goes to the mode only when one is live; from the mode or the menu it goes to
  // selection.
  page_ = page_ == Page::Select && Live() ? Page::Mode : Page::Select;
}

void Display::Menu() {
  if (page_ == Page::Off || !Live()) return;
  if (page_ == Page::Menu) {
    page_ = Page::Mode;
    return;
  }
  page_ = Page::Menu;
  std::vector<standin::MenuItem> items;
  // The items kept are capped by the count the module returns, the items actually listed, and
  // kSideButtons. For example, a count of 8 with 5 items keeps at most 5.
  const int count = session_.Menu(open_, &items);
  menu_.assign(items.begin(), items.begin() + std::clamp<std::ptrdiff_t>(
                                                  count, 0, std::min<std::ptrdiff_t>(kSideButtons, std::ssize(items))));
}

void Display::PressButton(int bt) {
  switch (page_) {
    case Page::Off: return;
    case Page::Select: {
      const auto &modes = Host::Instance().Modes();
      // On the selection page, button bt picks the bt-th registered mode; a button beyond the list
      // does nothing.
      if (bt >= 0 && bt < static_cast<int>(modes.size())) Choose(modes[bt]);
      return;
    }
    // A press on the menu page closes the menu and passes the press on to the mode.
    case Page::Menu: page_ = Page::Mode; [[fallthrough]];
    case Page::Mode:
      if (!Live()) return;
      session_.Button(open_, bt, kButtonPress);
      // ReleaseButton forwards a release only for this same button, and only while on the mode
      // page.
      pressed_ = bt;
      return;
  }
}

void Display::ReleaseButton(int bt) {
  if (pressed_ != bt || page_ != Page::Mode || !Live()) return;
  pressed_ = -1;
  session_.Button(open_, bt, kButtonRelease);
}

void Display::Key(unsigned code) {
  switch (page_) {
    case Page::Off: return;
    case Page::Select:
      // A key picks the first mode whose key matches; a key that matches none does nothing.
      for (const standin::Mode &mode : Host::Instance().Modes()) {
        if (mode.key != code) continue;
        Choose(mode);
        return;
      }
      return;
    case Page::Menu: page_ = Page::Mode; [[fallthrough]];
    case Page::Mode:
      if (Live()) session_.Key(open_, code);
      return;
  }
}

void Display::Repaint() {
  if (page_ != Page::Mode || !Live()) return;
  std::string error;
  // Any error from the repaint is discarded here.
  session_.Repaint(open_, error);  // the cockpit sets no repaint hooks
}

std::string Display::Label(int bt) const {
  return bt >= 0 && bt < static_cast<int>(labels_.size()) ? labels_[bt] : std::string();
}

}  // namespace play

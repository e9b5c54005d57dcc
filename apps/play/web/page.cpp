/*
 * Wraps a Cockpit for a browser canvas: Create loads the platform's font and builds the cockpit
 * before the Page itself is constructed. Every input goes to the Driver. Pointer stores the pixel
 * under the pointer in at_, and Button presses there. Key codes pass through KeyFromBrowser, and
 * the driver's Request is mapped to a PageRequest. Tick drives one step, composes the picture and
 * packs it into rgba_, a buffer sized once and reused, so every Tick returns the same pointer with
 * new contents.
 */
#include "apps/play/web/page.h"

#include <cmath>

#include "apps/autopilot/cockpit_hints.h"
#include "apps/autopilot/game.h"
#include "apps/play/keys.h"
#include "standin/core/host.h"
#include "standin/platform.h"

namespace play::web {
namespace {

constexpr int kSide = 320;  // each display's width and height, as the desktop's default

}  // namespace

std::unique_ptr<Page> Page::Create(int displays, std::string &error) {
  auto font = standin::ThePlatform().loadFont(error);
  if (!font) return nullptr;
  standin::Host::Instance().SetTextFit(autopilot::kTextFit);
  auto cockpit = Cockpit::Create("Velbrik", displays, kSide, kSide, font, nullptr, nullptr, autopilot::CockpitHints(),
                                 nullptr, error);
  if (!cockpit) return nullptr;
  return std::unique_ptr<Page>(new Page(font, MakeLayout(displays, kSide, kSide), std::move(cockpit)));
}

Page::Page(std::shared_ptr<standin::Font> font, Layout layout, std::unique_ptr<Cockpit> cockpit)
    : font_(std::move(font)),
      layout_(std::move(layout)),
      cockpit_(std::move(cockpit)),
      driver_(*cockpit_, layout_, autopilot::kMouseScale),
      fonts_{font_->Glyphs(layout_.textSize), font_->Glyphs(PageFontSize(kSide))},
      rgba_(static_cast<std::size_t>(layout_.width) * static_cast<std::size_t>(layout_.height) * 4) {}

const std::uint8_t *Page::Tick() {
  driver_.Tick([](int) {});
  const standin::Image picture = Compose(layout_, *cockpit_, fonts_, "", Shell::Page);
  std::uint8_t *out = rgba_.data();
  for (const std::uint32_t pixel : picture.pixels) {
    *out++ = static_cast<std::uint8_t>(pixel >> 16);
    *out++ = static_cast<std::uint8_t>(pixel >> 8);
    *out++ = static_cast<std::uint8_t>(pixel);
    *out++ = 0xFF;
  }
  return rgba_.data();
}

void Page::Pointer(double dx, double dy, double x, double y, bool inside) {
  // floor, not truncation, so x = -0.5 becomes -1 and is rejected below instead of landing on
  // column 0.
  const Point p{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
  at_.reset();
  if (inside && p.x >= 0 && p.y >= 0 && p.x < layout_.width && p.y < layout_.height) at_ = p;
  driver_.PointerMoved(at_, dx, dy);
}

PageRequest Page::Button(bool down) {
  if (!down) {
    driver_.ButtonUp();
    return PageRequest::Used;
  }
  return driver_.ButtonDown(at_) == Request::CapturePointer ? PageRequest::CapturePointer : PageRequest::Used;
}

PageRequest Page::KeyDown(std::string_view code) {
  switch (driver_.KeyDown(KeyFromBrowser(code))) {
    case Request::Unused: return PageRequest::Ignored;
    case Request::None: return PageRequest::Used;
    case Request::Screenshot: return PageRequest::Screenshot;
    // The browser's own F11; the module is part of the page, so nothing to reload.
    case Request::Fullscreen:
    case Request::Reload: return PageRequest::Ignored;
    case Request::CapturePointer: return PageRequest::CapturePointer;
    // A page is left, not quit: Esc only lets the pointer go.
    case Request::FreePointer:
    case Request::ConfirmQuit:
    case Request::Quit: return PageRequest::FreePointer;
  }
  return PageRequest::Ignored;
}

void Page::KeyUp(std::string_view code) { driver_.KeyUp(KeyFromBrowser(code)); }

void Page::Focus(bool focused) {
  if (!focused) driver_.FocusLost();
}

}  // namespace play::web

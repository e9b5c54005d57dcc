#include "apps/play/sdl/player.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "standin/core/host.h"
#include "standin/images/png_writer.h"
#include "standin/output_file.h"

namespace play {
namespace {

// Writes `picture` to `path` as a PNG, whole or not at all.
bool SavePng(const std::string &path, const standin::Image &picture, std::string &error) {
  auto file = standin::OutputFile::Open(path, error);
  if (!file) return false;
  if (!standin::WritePng(file->Stream(), picture, error)) {
    error = path + ": " + error;
    return false;
  }
  return file->Commit(error);
}

// velbrik-play-N.png for the first N that is not taken.
std::string FreeScreenshotName() {
  for (int n = 1;; ++n) {
    std::string name = "velbrik-play-" + std::to_string(n) + ".png";
    if (!std::filesystem::exists(name)) return name;
  }
}

}  // namespace

int Player::Run() {
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options_.refresh));
  auto tick = Clock::now();
  while (true) {
    Tick(tick, period);
    if (quit_) return status_;
    ++frame_;
    tick += period;
    const auto now = Clock::now();
    if (now > tick + 4 * period) tick = now;  // fell far behind: no burst to catch up
    std::this_thread::sleep_until(tick);
  }
}

// Input first: the window's, then the script's for this frame. Then each
// display is repainted in turn at its own share of the interval, as the host
// staggers them, with the cursor read just before. Then the picture.
void Player::Tick(Clock::time_point start, Clock::duration period) {
  for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
  // A scripted screenshot shows the frame as the events before it leave it:
  // those listed after it in the same frame wait for the next tick.
  while (next_ < events_.size() && events_[next_].frame <= frame_) {
    const bool shot = std::holds_alternative<Screenshot>(events_[next_].action);
    Apply(events_[next_++]);
    if (shot) break;
  }
  driver_.Tick([&](int d) {
    if (d > 0) std::this_thread::sleep_until(start + period * d / cockpit_.Displays());
    TakeMotion();
  });

  if (flush_) std::fflush(flush_);
  ReportWarnings();
  if (cockpit_.Crashed()) {
    std::fprintf(stderr, "velbrik-play: %s\n", cockpit_.Crash().c_str());
    status_ = 3;
    quit_ = true;
    return;
  }
  if (!shots_.empty()) {
    // Without a note of an earlier screenshot on it.
    const standin::Image clean = Compose(layout_, cockpit_, fonts_, "");
    for (const Shot &shot : shots_) Save(shot, clean);
    shots_.clear();
  }
  Compose(picture_, layout_, cockpit_, fonts_, frame_ < messageUntil_ ? message_ : "");
  std::string error;
  if (!window_.Present(picture_, error)) {
    std::fprintf(stderr, "velbrik-play: %s\n", error.c_str());
    status_ = 1;
    quit_ = true;
  }
}

void Player::ReportWarnings() {
  for (const std::string &warning : cockpit_.TakeWarnings()) {
    std::fprintf(stderr, "velbrik-play: warning: %s\n", warning.c_str());
    warned_ = true;
  }
}

// The pointer's motion up to now, for the display about to repaint.
void Player::TakeMotion() {
  SDL_PumpEvents();
  SDL_Event motion[64];
  int count;
  while ((count = SDL_PeepEvents(motion, 64, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION)) > 0)
    for (int i = 0; i < count; ++i) Moved(motion[i].motion);
}

// Motion in window units, measured in display pixels: at any zoom or scale
// the travel is the pointer's on the picture, fractions kept.
void Player::Moved(const SDL_MouseMotionEvent &motion) {
  const double units = window_.UnitsPerPixel();
  driver_.PointerMoved(window_.Captured() ? std::nullopt : window_.PictureAt(motion.x, motion.y), motion.xrel / units,
                       motion.yrel / units);
}

void Player::Handle(const SDL_Event &event) {
  switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_KEYDOWN:
      // SDL numbers its scan codes by the keys' USB usages.
      if (!event.key.repeat) Act(driver_.KeyDown(KeyFromUsage(event.key.keysym.scancode)));
      break;
    case SDL_KEYUP: driver_.KeyUp(KeyFromUsage(event.key.keysym.scancode)); break;
    case SDL_MOUSEMOTION: Moved(event.motion); break;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController *controller = SDL_GameControllerOpen(event.cdevice.which))
        controllers_.emplace_back(controller, SDL_GameControllerClose);
      Steer();  // as it is held already
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      std::erase_if(controllers_, [&](const auto &c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get())) == event.cdevice.which;
      });
      Steer();
      break;
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: Steer(); break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) ClickDown(window_.PictureAt(event.button.x, event.button.y));
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        window_.Invalidate();
      // Whoever leaves the window is no longer playing.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        driver_.FocusLost();
        Act(Request::FreePointer);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) driver_.ButtonUp();
      break;
    default: break;
  }
}

void Player::ClickDown(std::optional<Point> point) {
  const Request request = driver_.ButtonDown(point);
  // A scripted cursor is not the pointer: nothing to hold in the window.
  if (request != Request::CapturePointer || !scripted_) Act(request);
}

// The first controller's pad, else its left stick beyond a dead zone.
void Player::Steer() {
  double x = 0;
  for (const auto &controller : controllers_) {
    SDL_GameController *const c = controller.get();
    const int pad = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) -
                    SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    const double stick = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0;
    x = pad != 0 ? pad : std::abs(stick) > 0.2 ? stick : 0;
    if (x != 0) break;
  }
  driver_.Steer(x);
}

void Player::Act(Request request) {
  switch (request) {
    case Request::None:
    case Request::Unused: return;
    case Request::Screenshot:
      shots_.push_back({options_.screenshot.empty() ? FreeScreenshotName() : options_.screenshot, false});
      return;
    case Request::Fullscreen: window_.ToggleFullscreen(); return;
    case Request::Reload: {
      std::string error;
      if (cockpit_.Reload(error)) {
        Note("module reloaded");
      } else {
        std::fprintf(stderr, "velbrik-play: reload: %s\n", error.c_str());
        Note("reload failed");
      }
      return;
    }
    // A click on a display plays it: the pointer stays in the window.
    case Request::CapturePointer: window_.Capture(true); break;
    case Request::FreePointer: window_.Capture(false); break;
    case Request::ConfirmQuit: Note("a game is in progress: Esc again quits"); return;
    case Request::Quit: quit_ = true; return;
  }
  driver_.Captured(window_.Captured());
}

void Player::Apply(const ScriptEvent &event) {
  const EventAction &action = event.action;
  if (const auto *key = std::get_if<KeyPress>(&action)) {
    // As typed: the Shift down, the key, the Shift up.
    const unsigned shift = key->leftShift ? kLeftShift : key->rightShift ? kRightShift : 0;
    if (shift) driver_.KeyDown(shift);
    Act(driver_.KeyDown(key->key));
    if (shift) driver_.KeyUp(shift);
  } else if (const auto *click = std::get_if<Click>(&action)) {
    cockpit_.Press(click->control);
    cockpit_.Release();
  } else if (const auto *at = std::get_if<ClickAt>(&action)) {
    ClickDown(at->point);
    driver_.ButtonUp();
  } else if (const auto *mouse = std::get_if<MouseAt>(&action)) {
    scripted_ = true;
    driver_.ScriptCursor(mouse->point);
  } else if (const auto *shot = std::get_if<Screenshot>(&action)) {
    shots_.push_back({shot->path, true});
  } else if (std::holds_alternative<Quit>(action)) {
    quit_ = true;
  }
}

void Player::Save(const Shot &shot, const standin::Image &picture) {
  std::string error;
  if (SavePng(shot.path, picture, error)) {
    std::error_code failed;
    const std::filesystem::path full = std::filesystem::absolute(shot.path, failed);
    Note("saved " + (failed ? shot.path : full.string()));
    return;
  }
  std::fprintf(stderr, "velbrik-play: screenshot: %s\n", error.c_str());
  Note("screenshot failed");
  if (!shot.scripted) return;
  status_ = 1;
  quit_ = true;
}

// A note on the status line for about three seconds' worth of frames.
void Player::Note(std::string text) {
  message_ = std::move(text);
  messageUntil_ = frame_ + 1 + static_cast<std::int64_t>(3.0 / options_.refresh);
}

}  // namespace play

// velbrik-play on a virtual X display, started as a user starts it (the test
// runs under xvfb-run). One run plays an event script to its end: modes chosen
// by key and by click, the mouse moved, balls released by Shift+R and by REL,
// screenshots taken, a log and a record written. Others are played live:
// xdotool moves the real X pointer over a display (XTest events, the path a
// mouse takes) and presses keys; F12 screenshots and the window's own pixels,
// read back from the X server, show what happened.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "apps/play/cockpit.h"
#include "apps/play/event_script.h"
#include "apps/play/layout.h"
#include "apps/play/options.h"
#include "apps/play/picture.h"
#include "apps/play/sdl/player.h"
#include "apps/play/sdl/window.h"
#include "standin/core/pens.h"
#include "standin/raster/freetype_font.h"
#include "tests/support/png_read.h"
#include "tests/support/scratch.h"

// Xlib after the rest: its macros (None, Bool, Status) would rename names of gtest.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using play::Rect;
using velbrik_test::Slurp;

constexpr int kSide = 320;  // the default display size
constexpr std::uint32_t kAmber = standin::kDefaultPens[5];

// Pixels of `window` from (x0, y0) on that are not `shot`'s, each `zoom` x `zoom`.
int Differing(const standin::Image &window, int x0, int y0, const standin::Image &shot, int zoom) {
  int n = 0;
  for (int y = 0; y < shot.height * zoom; ++y)
    for (int x = 0; x < shot.width * zoom; ++x) n += window.At(x0 + x, y0 + y) != shot.At(x / zoom, y / zoom);
  return n;
}

// The leftmost column of the paddle, from the glass's left edge (-1 for none).
int PaddleLeft(const standin::Image &picture, Rect glass) {
  for (int x = glass.x; x < std::min(glass.Right(), picture.width); ++x)
    for (int y = glass.y + 290; y < std::min(glass.y + 320, picture.height); ++y)
      if (picture.At(x, y) == kAmber) return x - glass.x;
  return -1;
}

// The pixels the X server shows of a window (empty without one), read back
// with XGetImage.
standin::Image XWindowPixels(unsigned long window) {
  standin::Image out;
  ::Display *x = XOpenDisplay(nullptr);
  XWindowAttributes attributes;
  if (!x || !XGetWindowAttributes(x, window, &attributes)) return out;
  if (XImage *image = XGetImage(x, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap)) {
    out = standin::Image(attributes.width, attributes.height);
    for (int py = 0; py < out.height; ++py)
      for (int px = 0; px < out.width; ++px)
        out.At(px, py) = static_cast<std::uint32_t>(XGetPixel(image, px, py) & 0xFFFFFF);
    XDestroyImage(image);
  }
  XCloseDisplay(x);
  return out;
}

standin::Image ReadShot(const fs::path &path) {
  const auto image = velbrik_test::ReadPng(path.string());
  EXPECT_TRUE(image) << path << " was not written";
  return image ? *image : standin::Image();
}

// ---- A scripted run ---------------------------------------------------------------

// Frames count the player's repaint ticks. What the displays show after such a
// run, both games in flight, is the README's cockpit picture, held byte for
// byte by the readme-pictures test.
const char kScript[] =
    "at 0 mouse 0 300\n"
    "at 1 key shift-left N            # the left display by its key\n"
    "at 1 click display 1 button 0    # the right one by the button beside Velbrik\n"
    "at 6 screenshot resting.png\n"
    "at 6 key shift-left R            # after the screenshot listed before it\n"
    "at 11 click display 1 button 1   # REL\n"
    "at 15 key F12                    # saved with the screenshot listed after it\n"
    "at 15 screenshot both-released.png\n"
    "at 16 quit\n";

// The log ends with the module unloaded; what the cockpit did, as a session
// script, is what the runner replays to the very same call trace. F12 saves
// the picture the script's screenshot saves, with no note of an earlier one.
TEST(ScriptedRun, ScreenshotsLogAndRecordAgree) {
  const velbrik_test::ScratchDir dir("velbrik-play");
  std::ofstream(dir.Path() / "game.events") << kScript;
  ASSERT_EQ(velbrik_test::RunIn(dir.Path(), "'" VELBRIK_PLAY "' --script game.events --log log.jsonl "
                                            "--record game.session --screenshot f12.png"),
            0);
  EXPECT_EQ(Slurp(dir.Path() / "stderr.txt"), "");
  EXPECT_EQ(Slurp(dir.Path() / "f12.png"), Slurp(dir.Path() / "both-released.png"));
  const Rect bar = play::MakeLayout(2, kSide, kSide).statusBar;
  const standin::Image resting = ReadShot(dir.Path() / "resting.png"),
                       both = ReadShot(dir.Path() / "both-released.png");
  int differing = 0;
  for (int y = bar.y; y < bar.Bottom(); ++y)
    for (int x = bar.x; x < bar.Right(); ++x) differing += both.At(x, y) != resting.At(x, y);
  EXPECT_EQ(differing, 0) << "the status bar as before the first screenshot: no 'saved' note";

  const std::string log = Slurp(dir.Path() / "log.jsonl");
  EXPECT_TRUE(log.ends_with("[\"@\",\"unload\"]\n[\"~MFD\"]\n[\"~MFD\"]\n[\"oapiUnregisterMFDMode\",1]\n"));
  for (const char *line : {R"(["@","open",320,320])", R"(["@","use",0])", R"(["@","key",19])", R"(["@","button",1,1])",
                           R"(["@","button",1,4])", R"(["@","label",11])"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  ASSERT_EQ(velbrik_test::RunIn(dir.Path(), "'" VELBRIK_RUN "' --script game.session --trace replay.jsonl"), 0)
      << Slurp(dir.Path() / "stderr.txt");
  EXPECT_TRUE(log == Slurp(dir.Path() / "replay.jsonl")) << "the replay's trace differs from the cockpit's log";
}

// The cockpit at the smallest displays and at a large one: the golden
// pictures show every text whole and apart (the layout test holds the rule
// at every size). VELBRIK_UPDATE_GOLDEN=1 writes them anew.
TEST(CockpitPictures, SmallAndLargeDisplaysMatchTheGoldenPictures) {
  const velbrik_test::ScratchDir scratch("velbrik-sizes");
  for (const char *size : {"32x32", "64x64", "1024x768"}) {
    SCOPED_TRACE(size);
    const std::string name = std::string("cockpit-") + size + ".png";
    std::ofstream(scratch.Path() / "sizes.events") << "at 1 key shift-left N\nat 1 key shift-right N\nat 3 key P\n"
                                                   << "at 4 screenshot " << name << "\nat 5 quit\n";
    ASSERT_EQ(velbrik_test::RunIn(scratch.Path(),
                                  "'" VELBRIK_PLAY "' --size " + std::string(size) + " --script sizes.events"),
              0)
        << Slurp(scratch.Path() / "stderr.txt");
    const fs::path golden = fs::path(VELBRIK_GOLDEN) / name;
    if (std::getenv("VELBRIK_UPDATE_GOLDEN"))
      fs::copy_file(scratch.Path() / name, golden, fs::copy_options::overwrite_existing);
    const auto expected = velbrik_test::ReadPng(golden.string());
    ASSERT_TRUE(expected) << golden;
    const standin::Image actual = ReadShot(scratch.Path() / name);
    if (!velbrik_test::SamePixels(*expected, actual)) {
      fs::copy_file(scratch.Path() / name, fs::temp_directory_path() / name, fs::copy_options::overwrite_existing);
      ADD_FAILURE() << "the picture differs from " << golden << "; it is kept in " << fs::temp_directory_path() / name
                    << ": " << velbrik_test::SamePixels(*expected, actual).message();
    }
  }
}

// ---- Played live ------------------------------------------------------------------

bool Run(const std::string &command) { return std::system(command.c_str()) == 0; }

// One velbrik-play in its own folder, with both displays put in the game's
// mode by its script; killed and reaped when the test ends.
class Cockpit {
 public:
  explicit Cockpit(int displays, const char *mouseScale = "2", const char *zoom = "1")
      : scratch_("velbrik-pointer"), layout_(play::MakeLayout(displays, kSide, kSide)) {
    const std::string script = (scratch_.Path() / "mode.events").string();
    std::ofstream(script) << "at 1 key shift-left N\nat 1 key shift-right N\n";
    const std::string count = std::to_string(displays);
    if ((pid_ = fork()) == 0) {
      if (chdir(scratch_.Path().c_str()) == 0 && freopen("stderr.txt", "w", stderr))
        execl(VELBRIK_PLAY, VELBRIK_PLAY, "--displays", count.c_str(), "--zoom", zoom, "--script", script.c_str(),
              "--mouse-scale", mouseScale, nullptr);
      _exit(127);
    }
    // --sync waits for the window to be mapped.
    if (FILE *pipe = popen("xdotool search --sync --name 'Velbrik cockpit'", "r")) {
      char buffer[64] = "";
      if (fgets(buffer, sizeof buffer, pipe)) window_ = std::strtoul(buffer, nullptr, 10);
      pclose(pipe);
    }
  }
  ~Cockpit() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  bool Started() const { return pid_ > 0 && window_ != 0; }
  Rect Glass(int d) const { return layout_.panels[d].glass; }
  const play::Layout &Layout() const { return layout_; }
  unsigned long WindowId() const { return window_; }

  // Puts the X pointer at (x, y) of display `d`'s glass, by XTest motion, and
  // waits some repaints.
  void MoveTo(int d, int x, int y) {
    Run("xdotool mousemove --window " + std::to_string(window_) + " " + std::to_string(Glass(d).x + x) + " " +
        std::to_string(Glass(d).y + y));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
  }
  void Press(const std::string &key) {
    Run("xdotool key " + key);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  // The cockpit picture, saved with a real F12 key press.
  standin::Image Shot() {
    const fs::path shot = scratch_.Path() / ("velbrik-play-" + std::to_string(++shots_) + ".png");
    Run("xdotool key F12");
    for (int i = 0; i < 200 && !fs::exists(shot); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let the writer finish the file
    return ReadShot(shot);
  }
  standin::Image WindowPixels() const { return XWindowPixels(window_); }
  std::string Stderr() const { return Slurp(scratch_.Path() / "stderr.txt"); }

 private:
  velbrik_test::ScratchDir scratch_;
  play::Layout layout_;
  pid_t pid_ = -1;
  unsigned long window_ = 0;
  int shots_ = 0;
};

// The game moves the paddle by half the cursor's travel, and the travel is
// reported twice over by default: the paddle follows the pointer (with
// --mouse-scale 1, half as far, and what the game halves of a frame's odd
// travel is lost). Not clicked, the pointer moves the paddle of the display
// under it, and a move onto a display from outside is no travel. Clicked, the
// pointer plays the display: hidden, its travel in display pixels whatever the
// window's scale, single pixels of it added up.
TEST(RealPointer, MovesThePaddleUnderItAndPlaysTheClickedDisplayAtAnyScale) {
  const struct {
    const char *zoom;
    double shrink;  // the window resized to this share of its size, 0 for as it opens
    double scale;   // window pixels per display pixel
    const char *mouseScale;
    int step;  // window pixels a move, clicked
  } cases[] = {{"1", 0, 1, "2", 1}, {"2", 0, 2, "2", 1}, {"3", 0, 3, "1", 6}, {"1", 0.6, 0.6, "2", 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string("zoom ") + c.zoom + (c.shrink > 0 ? ", shrunk" : "") + ", mouse scale " + c.mouseScale);
    Cockpit cockpit(1, c.mouseScale, c.zoom);
    ASSERT_TRUE(cockpit.Started());
    const std::string id = std::to_string(cockpit.WindowId());
    const play::Layout &layout = cockpit.Layout();
    int width = static_cast<int>(layout.width * std::stod(c.zoom)),
        height = static_cast<int>(layout.height * std::stod(c.zoom));
    if (c.shrink > 0) {
      width = static_cast<int>(width * c.shrink), height = static_cast<int>(height * c.shrink);
      ::Run("xdotool windowsize " + id + " " + std::to_string(width) + " " + std::to_string(height));
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    const play::Viewport view = play::Fit(layout.width, layout.height, width, height);
    const auto paddleAfter = [&](const std::string &command) {
      ::Run("xdotool " + command);
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      return PaddleLeft(cockpit.Shot(), cockpit.Glass(0));
    };
    const auto to = [&](int x) {  // the pointer onto display 0's glass pixel (x, 200), in window pixels
      return "mousemove --window " + id + " " +
             std::to_string(view.x + static_cast<int>((cockpit.Glass(0).x + x + 0.5) * c.scale)) + " " +
             std::to_string(view.y + static_cast<int>((cockpit.Glass(0).y + 200 + 0.5) * c.scale));
    };
    const double follows = std::stod(c.mouseScale) / 2;      // paddle pixels per display pixel of travel
    const int resting = paddleAfter("mousemove 2500 1500");  // off the window
    ASSERT_GE(resting, 0);
    EXPECT_EQ(paddleAfter(to(200)), resting) << "a jump onto the display";
    const int hovered = paddleAfter(to(140));
    EXPECT_NEAR(hovered - resting, -60 * follows, 2) << "60 display pixels to the left, not clicked";

    paddleAfter("click 1");
    const auto moves = [&](int step) {  // 60 moves of `step`; where the paddle is after the last
      for (int i = 0; i < 59; ++i) ::Run("xdotool mousemove_relative -- " + std::to_string(step) + " 0");
      return paddleAfter("mousemove_relative -- " + std::to_string(step) + " 0");
    };
    EXPECT_NEAR(moves(c.step) - hovered, 60 * c.step / c.scale * follows, 1) << "60 moves to the right, clicked";
    EXPECT_NEAR(moves(-c.step), hovered, 1) << "and back";
  }
}

// A game controller steers the paddle of the display it plays: its left
// stick held right moves it right at the steady pace, in the player itself
// with SDL's virtual controller.
TEST(GameController, SteersThePaddle) {
  std::string error;
  const auto video = play::Video::Start(error);
  ASSERT_TRUE(video) << error;
  play::Options options;
  options.displays = 1;
  const auto font = standin::LoadDefaultFont(error);
  ASSERT_TRUE(font) << error;
  const play::Layout layout = play::MakeLayout(1, kSide, kSide);
  const auto window = play::Window::Open("controller", layout.width, layout.height, 1, error);
  ASSERT_TRUE(window) << error;
  const velbrik_test::ScratchDir scratch("velbrik-controller");
  const auto shot = [&](int n) { return (scratch.Path() / ("shot" + std::to_string(n) + ".png")).string(); };
  std::vector<play::ScriptEvent> events;
  play::ScriptFault fault;
  ASSERT_TRUE(play::ParseEventScript(
      "at 1 key shift-left N\nat 5 screenshot " + shot(1) + "\nat 15 screenshot " + shot(2) + "\nat 16 quit\n", events,
      fault))
      << fault.message;
  const int stick = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(stick, 0) << SDL_GetError();
  SDL_Joystick *joystick = SDL_JoystickOpen(stick);
  ASSERT_TRUE(joystick) << SDL_GetError();
  {
    auto cockpit = play::Cockpit::Create(VELBRIK_PLUGIN, 1, kSide, kSide, font, nullptr, nullptr, {}, nullptr, error);
    ASSERT_TRUE(cockpit) << error;
    const play::Fonts fonts{font->Glyphs(layout.textSize), font->Glyphs(play::PageFontSize(kSide))};
    play::Player player(options, events, *cockpit, *window, layout, fonts);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_EQ(player.Run(), 0);
  }
  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(stick);
  const int moved =
      PaddleLeft(ReadShot(shot(2)), layout.panels[0].glass) - PaddleLeft(ReadShot(shot(1)), layout.panels[0].glass);
  EXPECT_EQ(moved, 40) << "10 refreshes of 4 display pixels";
}

// The window sends only what changed from one picture to the next: after a
// game's moves, what it shows is still the whole picture, each pixel 3 x 3 (a
// zoom too large for the screen is brought down to one that fits, with a
// note). F11 fills the screen with the picture at the best zoom, with no
// window manager to ask (as here), and a second F11 gives the window back.
TEST(RealWindow, ShowsThePictureEnlargedAndFullScreenAndBack) {
  Cockpit cockpit(1, "2", "16");
  ASSERT_TRUE(cockpit.Started());
  EXPECT_NE(cockpit.Stderr().find("--zoom 16 does not fit the screen (2560x1600): zoom 3"), std::string::npos)
      << cockpit.Stderr();
  cockpit.MoveTo(0, 250, 200);
  cockpit.Press("shift+r");
  cockpit.MoveTo(0, 120, 200);
  cockpit.Press("p");
  const standin::Image shot = cockpit.Shot();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const standin::Image window = cockpit.WindowPixels();
  ASSERT_EQ(window.width, 3 * shot.width);
  ASSERT_EQ(window.height, 3 * shot.height);
  EXPECT_EQ(Differing(window, 0, 0, shot, 3), 0);

  cockpit.Press("F11");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const standin::Image full = cockpit.WindowPixels();
  ASSERT_EQ(full.width, 2560);
  ASSERT_EQ(full.height, 1600);
  const play::Viewport view = play::Fit(shot.width, shot.height, 2560, 1600);
  EXPECT_EQ(Differing(full, view.x, view.y, shot, view.w / shot.width), 0) << "the picture, centred";
  cockpit.Press("F11");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(cockpit.WindowPixels().width, window.width) << "the window as it was";
}

}  // namespace

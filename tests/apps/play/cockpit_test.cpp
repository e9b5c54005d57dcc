// The cockpit's displays as the host runs them, without a window: the real
// module loaded, modes chosen on the selection page, the button menu shown,
// power switched, pause and reloading (keys, buttons and labels on the mode
// page are the scripted X run's, the display's pixels in the picture the
// golden pictures').
#include "apps/play/cockpit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps/autopilot/cockpit_hints.h"
#include "apps/autopilot/game.h"
#include "apps/play/driver.h"
#include "apps/play/picture.h"
#include "standin/core/host.h"
#include "standin/core/pens.h"
#include "standin/raster/freetype_font.h"

namespace play {
namespace {

class CockpitTest : public ::testing::Test {
 protected:
  void Start(int displays) {
    std::string error;
    font_ = standin::LoadDefaultFont(error);
    ASSERT_TRUE(font_) << error;
    cockpit_ = Cockpit::Create(VELBRIK_PLUGIN, displays, 320, 320, font_, &log_, nullptr, autopilot::CockpitHints(),
                               nullptr, error);
    ASSERT_TRUE(cockpit_) << error;
    log_.lines.clear();
  }
  void TearDown() override { cockpit_.reset(); }

  bool Logged(const std::string &line) const {
    return std::find(log_.lines.begin(), log_.lines.end(), line) != log_.lines.end();
  }
  // Pixels of the blue bricks in display `d`'s picture.
  long Bricks(int d) const {
    const std::vector<std::uint32_t> &pixels = cockpit_->At(d).Frame().pixels;
    return std::count(pixels.begin(), pixels.end(), standin::kDefaultPens[2]);
  }

  standin::Image Picture(const Layout &layout) {
    const Fonts fonts{font_->Glyphs(layout.textSize), font_->Glyphs(PageFontSize(320))};
    return Compose(layout, *cockpit_, fonts, "");
  }

  standin::MemoryTrace log_;
  std::shared_ptr<standin::Font> font_;
  std::unique_ptr<Cockpit> cockpit_;
};

constexpr unsigned kN = 0x31, kR = 0x13;
const Control kPower{0, Control::Kind::Host, 0}, kSelect{0, Control::Kind::Host, 1}, kMenu{0, Control::Kind::Host, 2};

// The selection key creates the game through the handler; the menu button
// then shows the mode's button menu, and a press on it goes to the mode.
// Selecting the mode again keeps its game; power off deletes it.
TEST_F(CockpitTest, TheSelectionKeyCreatesTheGameTheMenuPagePassesAPressOnAndPowerOffDeletesIt) {
  Start(1);
  Display &display = cockpit_->At(0);
  display.Key(kR);                               // not a selection key
  cockpit_->Press({0, Control::Kind::Side, 3});  // no mode beside it
  cockpit_->Release();
  cockpit_->Press(kMenu);  // nothing live: no menu
  EXPECT_EQ(display.Shown(), Page::Select);
  display.Key(kN);
  ASSERT_TRUE(display.ActiveMode());
  EXPECT_EQ(display.ActiveMode()->name, "Velbrik");
  cockpit_->Press(kMenu);
  EXPECT_EQ(display.Shown(), Page::Menu);
  const std::vector<MenuEntry> menu = display.MenuEntries();
  ASSERT_EQ(menu.size(), 12u);
  EXPECT_EQ(menu[0].line1 + menu[0].shortcut + menu[1].line1 + menu[1].shortcut + menu[2].line1,
            "Start new GameSRelease BallR");
  cockpit_->Press({0, Control::Kind::Side, 1});
  EXPECT_EQ(display.Shown(), Page::Mode);
  EXPECT_TRUE(Logged(R"(["@","button",1,1])"));
  cockpit_->Press(kMenu);
  cockpit_->Press(kMenu);
  EXPECT_EQ(display.Shown(), Page::Mode);
  // Selecting again keeps the game, and power off deletes it.
  cockpit_->Press(kSelect);
  EXPECT_EQ(display.Shown(), Page::Select);
  cockpit_->Press(kSelect);
  EXPECT_EQ(display.Shown(), Page::Mode);
  display.Key(kN);  // the mode page passes N on to the game
  cockpit_->Press(kSelect);
  display.Key(kN);  // the selection page: the same mode, the same game
  EXPECT_EQ(std::count(log_.lines.begin(), log_.lines.end(), R"(["MFD",320,320])"), 1);

  cockpit_->Press(kPower);
  EXPECT_EQ(display.Shown(), Page::Off);
  EXPECT_TRUE(Logged(R"(["~MFD"])"));
  display.Key(kN);
  cockpit_->Press(kSelect);
  EXPECT_EQ(display.Shown(), Page::Off);
  cockpit_->Press(kPower);  // back on: a new game of the mode last shown
  EXPECT_EQ(display.Shown(), Page::Mode);
  EXPECT_EQ(std::count(log_.lines.begin(), log_.lines.end(), R"(["MFD",320,320])"), 2);
}

TEST_F(CockpitTest, RepaintsDrawOnlyTheModePageAndStopWhilePausedOrHelped) {
  Start(1);
  const auto repaints = [&] { return std::count(log_.lines.begin(), log_.lines.end(), R"(["@","repaint"])"); };
  cockpit_->Repaint(0);
  EXPECT_TRUE(log_.lines.empty());
  cockpit_->At(0).Key(kN);
  cockpit_->TogglePause();
  cockpit_->Repaint(0);
  EXPECT_EQ(repaints(), 0);
  cockpit_->Step();  // '.': one frame, then paused again
  cockpit_->Repaint(0);
  cockpit_->Repaint(0);
  EXPECT_EQ(repaints(), 1);
  cockpit_->TogglePause();
  cockpit_->ToggleHelp();
  cockpit_->Repaint(0);
  EXPECT_EQ(repaints(), 1);
  cockpit_->ToggleHelp();
  cockpit_->Repaint(0);
  EXPECT_EQ(repaints(), 2);
  EXPECT_GT(Bricks(0), 1000);
}

TEST_F(CockpitTest, TheBezelHintsAtANewGameOnceTheGameHasEnded) {
  Start(1);
  Display &display = cockpit_->At(0);
  display.Key(kN);
  cockpit_->SetCursor(POINT{0, 100});
  int frames = 0;
  for (; frames < 5000 && !display.GameEnded(); ++frames) {
    if (frames % 200 == 0) {
      display.Key(kR);  // released, then steered away from: lost
      cockpit_->SetCursor(POINT{frames % 400 == 0 ? 4000 : -4000, 100});
    }
    cockpit_->Repaint(0);
  }
  ASSERT_TRUE(display.GameEnded()) << "no Game Over in " << frames << " frames";
  const Layout layout = MakeLayout(1, 320, 320);
  const Rect title = layout.panels[0].title;
  const auto amber = [&] {
    const standin::Image picture = Picture(layout);
    return std::count_if(picture.pixels.begin(), picture.pixels.end(), [&, i = 0](std::uint32_t p) mutable {
      const int x = i % picture.width, y = i++ / picture.width;
      return p == 0xFFC828u && y >= title.y && y < title.Bottom() && x >= title.x && x < title.Right();
    });
  };
  EXPECT_GT(amber(), 20) << "the hint in the title strip";
  display.Key(0x1F);  // Shift+S
  cockpit_->Repaint(0);
  EXPECT_FALSE(display.GameEnded());
  EXPECT_EQ(amber(), 0);
}

TEST_F(CockpitTest, ReloadingBringsEveryDisplayBackInItsMode) {
  Start(2);
  cockpit_->At(0).Key(kN);
  cockpit_->Repaint(0);
  log_.lines.clear();
  std::string error;
  ASSERT_TRUE(cockpit_->Reload(error)) << error;
  EXPECT_EQ(std::vector<std::string>(log_.lines.begin(), log_.lines.begin() + 4),
            (std::vector<std::string>{R"(["@","unload"])", R"(["~MFD"])", R"(["oapiUnregisterMFDMode",1])",
                                      R"(["@","load"])"}));
  EXPECT_TRUE(Logged(R"(["MFD",320,320])")) << "a new object for the mode";
  EXPECT_EQ(cockpit_->At(0).Shown(), Page::Mode);
  EXPECT_EQ(cockpit_->At(1).Shown(), Page::Select);
  cockpit_->Repaint(0);
  EXPECT_GT(Bricks(0), 1000);
}

// The driver every shell hands its input to: each display's own Shift (the
// one pressed last, with both held), and what only a shell can do asked of it.
TEST_F(CockpitTest, TheDriverRoutesKeysByTheirShiftAndAsksTheShellForTheRest) {
  Start(2);
  const Layout layout = MakeLayout(2, 320, 320);
  Driver driver(*cockpit_, layout, 2);
  const unsigned kEscape = 0x01, kP = 0x19, kF1 = 0x3B, kF5 = 0x3F, kF11 = 0x57, kF12 = 0x58, kZ = 0x2C;
  driver.KeyDown(kLeftShift);
  driver.KeyDown(kRightShift);
  EXPECT_EQ(driver.KeyDown(kN), Request::None);
  EXPECT_EQ(cockpit_->At(1).Shown(), Page::Mode) << "the Shift pressed last";
  EXPECT_EQ(cockpit_->At(0).Shown(), Page::Select);
  driver.KeyUp(kRightShift);
  driver.KeyDown(kN);
  EXPECT_EQ(cockpit_->At(0).Shown(), Page::Mode) << "the Shift still held";
  driver.KeyUp(kLeftShift);

  const Rect glass = layout.panels[0].glass;
  ASSERT_EQ(driver.ButtonDown(Point{glass.x + 5, glass.y + 5}), Request::CapturePointer);  // the display to play
  const struct {
    unsigned key;
    bool captured;
    Request request;
  } keys[] = {{kEscape, false, Request::ConfirmQuit},  // games in progress: quit only when pressed again
              {kEscape, false, Request::Quit},
              {kEscape, true, Request::FreePointer},
              {kEscape, false, Request::ConfirmQuit},
              {kZ, false, Request::Unused},
              {kEscape, false, Request::ConfirmQuit},  // another key in between asks again
              {kF11, false, Request::Fullscreen},
              {kF5, false, Request::Reload},
              {kF12, false, Request::Screenshot},
              {kZ, false, Request::Unused},
              {kN, true, Request::Unused},
              {0, false, Request::Unused}};
  for (const auto &k : keys) {
    driver.Captured(k.captured);
    EXPECT_EQ(driver.KeyDown(k.key), k.request) << k.key << (k.captured ? " captured" : "");
  }
  // Pausing lets a held pointer go; help is the cockpit's own.
  driver.Captured(true);
  EXPECT_EQ(driver.KeyDown(kP), Request::FreePointer);
  EXPECT_TRUE(cockpit_->Paused());
  driver.Captured(false);
  EXPECT_EQ(driver.KeyDown(kP), Request::None);
  EXPECT_FALSE(cockpit_->Paused());
  EXPECT_EQ(driver.KeyDown(kF1), Request::None);
  EXPECT_TRUE(cockpit_->Help());
  EXPECT_EQ(driver.KeyDown(kEscape), Request::None) << "Esc closes the help and quits nothing";
  EXPECT_FALSE(cockpit_->Help());
  cockpit_->At(1).Menu();
  EXPECT_EQ(driver.KeyDown(kEscape), Request::None) << "Esc closes a button menu";
  EXPECT_EQ(cockpit_->At(1).Shown(), Page::Mode);

  // Losing focus pauses and forgets the Shift held: N after it goes nowhere.
  driver.KeyDown(kLeftShift);
  driver.FocusLost();
  EXPECT_TRUE(cockpit_->Paused());
  EXPECT_EQ(driver.KeyDown(kN), Request::Unused);
}

// A click on a control presses it until the button is let go; elsewhere on a
// display it asks for the pointer, unless paused. The pointer's travel, in
// display pixels and fractions carried, reaches the display under it (a move
// onto a display is none), or all of it the display the held pointer plays;
// held arrow keys move a display's cursor too; none moves while paused.
TEST_F(CockpitTest, TheDriverPressesControlsTakesThePointerAndGivesItsTravel) {
  Start(2);
  const Layout layout = MakeLayout(2, 320, 320);
  Driver driver(*cockpit_, layout, 2);
  const auto middle = [&](int d) {
    const Rect glass = layout.panels[static_cast<std::size_t>(d)].glass;
    return Point{glass.x + glass.w / 2, glass.y + glass.h / 2};
  };
  const Rect power = layout.panels[1].hostButtons[0];
  EXPECT_EQ(driver.ButtonDown(Point{power.x + 1, power.y + 1}), Request::None);
  EXPECT_TRUE(cockpit_->Held());
  driver.ButtonUp();
  EXPECT_FALSE(cockpit_->Held());
  EXPECT_EQ(driver.ButtonDown(std::nullopt), Request::None);
  EXPECT_EQ(driver.ButtonDown(Point{layout.width - 1, layout.height - 1}), Request::None) << "the status line";

  // The cursor's x as each display repaints, less where it stood before.
  int before = 0;
  const auto tick = [&] {
    std::vector<int> seen;
    const auto cursor = [] { return static_cast<int>(standin::Host::Instance().Cursor()->x); };
    driver.Tick([&](int d) {
      if (d > 0) seen.push_back(cursor() - before);
    });
    seen.push_back(cursor() - before);
    before = cursor();
    return seen;
  };
  tick();
  using Seen = std::vector<int>;
  driver.PointerMoved(middle(0), 50, 0);  // onto the display: no travel
  for (int i = 0; i < 4; ++i) driver.PointerMoved(middle(0), 0.25, 0);
  EXPECT_EQ(tick(), (Seen{2, 2})) << "a display pixel, twice over, to the left display";
  for (int i = 0; i < 3; ++i) driver.PointerMoved(middle(0), 0.3, 0);
  EXPECT_EQ(tick(), (Seen{0, 0})) << "whole display pixels only: 0.9 carried";
  driver.PointerMoved(middle(1), 5, 0);
  driver.PointerMoved(middle(1), -1.1, 0);
  EXPECT_EQ(tick(), (Seen{0, -2})) << "to the right display only";
  driver.PointerMoved(std::nullopt, 7, 0);
  driver.PointerMoved(middle(0), 1, 0);
  EXPECT_EQ(tick(), (Seen{0, 0})) << "from outside the picture onto a display";

  EXPECT_EQ(driver.ButtonDown(middle(1)), Request::CapturePointer);
  driver.Captured(true);
  driver.PointerMoved(std::nullopt, 3, 0);
  driver.PointerMoved(middle(0), 1, 0);
  EXPECT_EQ(tick(), (Seen{0, 8})) << "all of it the played display's";
  driver.Captured(false);
  driver.PointerMoved(middle(0), 5, 0);
  EXPECT_EQ(tick(), (Seen{0, 0})) << "where the pointer shows again";

  driver.KeyDown(kLeftShift);
  driver.KeyDown(0xCB);  // Left
  driver.KeyUp(kLeftShift);
  EXPECT_EQ(tick(), (Seen{-8, -8})) << "4 display pixels a refresh on 320";
  cockpit_->TogglePause();
  driver.PointerMoved(middle(0), 0, 0);  // onto the display
  driver.PointerMoved(middle(0), 10, 0);
  EXPECT_EQ(tick(), (Seen{0, 0})) << "paused";
  EXPECT_EQ(driver.ButtonDown(middle(0)), Request::None) << "paused";
  cockpit_->TogglePause();
  driver.KeyUp(0xCB);
  EXPECT_EQ(tick(), (Seen{0, 0})) << "the arrow let go; the paused travel dropped";

  driver.ScriptCursor(Point{7, 9});
  driver.Tick([](int) {});
  EXPECT_EQ(standin::Host::Instance().Cursor()->y, 9) << "a scripted cursor as it is";
}

}  // namespace
}  // namespace play

// The cockpit's geometry: every button is where a click finds it, nothing
// else answers a click, and the picture fits a window by whole numbers.
#include "apps/play/layout.h"

#include <gtest/gtest.h>

namespace play {
namespace {

Point Centre(Rect r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

bool Overlap(Rect a, Rect b) { return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom(); }
bool Inside(Rect a, Rect outer) {
  return a.x >= outer.x && a.y >= outer.y && a.Right() <= outer.Right() && a.Bottom() <= outer.Bottom();
}

// From the smallest display to the largest, nothing of the bezel overlaps
// anything else or leaves it, a click on each button or its label finds that
// button and one on the glass or the title nothing, buttons keep a size a
// pointer finds, and the bezel's text, with the cockpit scaled to fit a
// 1600 x 1000 screen, stays at least 9 screen pixels tall.
TEST(Layout, NothingOverlapsOrLeavesTheBezelAndClicksFindTheirButtonAtAnySize) {
  for (const int side : {32, 40, 64, 100, 200, 320, 640, 1024, 2048})
    for (const int height : {side, side * 3 / 4})
      for (const int displays : {1, 2}) {
        SCOPED_TRACE(std::to_string(displays) + " x " + std::to_string(side) + "x" + std::to_string(height));
        const Layout layout = MakeLayout(displays, side, height);
        ASSERT_EQ(static_cast<int>(layout.panels.size()), displays);
        for (int d = 0; d < displays; ++d) {
          const Panel &panel = layout.panels[d];
          std::vector<std::pair<Rect, std::optional<Control>>> parts{{panel.glass, {}}, {panel.title, {}}};
          for (int i = 0; i < kSideButtons; ++i) {
            parts.push_back({panel.buttons[i], Control{d, Control::Kind::Side, i}});
            parts.push_back({panel.labels[i], Control{d, Control::Kind::Side, i}});
          }
          for (int i = 0; i < kHostButtons; ++i)
            parts.push_back({panel.hostButtons[i], Control{d, Control::Kind::Host, i}});
          for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(Inside(parts[i].first, panel.bezel)) << "part " << i;
            EXPECT_EQ(layout.HitTest(Centre(parts[i].first)), parts[i].second) << "part " << i;
            for (std::size_t j = i + 1; j < parts.size(); ++j)
              EXPECT_FALSE(Overlap(parts[i].first, parts[j].first)) << i << ", " << j;
          }
          for (const Rect &button : panel.buttons) EXPECT_GE(button.h, 14);
          EXPECT_FALSE(Overlap(panel.bezel, layout.statusBar));
        }
        EXPECT_TRUE(Inside(layout.statusBar, {0, 0, layout.width, layout.height}));
        const Viewport view = Fit(layout.width, layout.height, 1600 - 32, 1000 - 64);
        EXPECT_GE(layout.textSize * view.w, 9 * layout.width) << "text " << layout.textSize;
      }
}

TEST(Layout, TheBezelTextGrowsAPixelEvery56DisplayPixelsPast320UpTo40) {
  const int cases[][3] = {{32, 320, 11},    {375, 2000, 11},  {2000, 376, 12},
                          {1000, 1000, 23}, {2000, 1616, 34}, {4000, 4000, 40}};
  for (const auto &c : cases) EXPECT_EQ(BezelTextSize(c[0], c[1]), c[2]) << c[0] << "x" << c[1];
}

TEST(Viewport, FitsByWholeNumbersOrScalesDownAndCentres) {
  const struct {
    int areaWidth, areaHeight;
    Viewport view;
  } cases[] = {
      {100, 50, {0, 0, 100, 50}},   {199, 99, {49, 24, 100, 50}},
      {200, 100, {0, 0, 200, 100}}, {350, 120, {75, 10, 200, 100}},
      {50, 50, {0, 12, 50, 25}},    {1000, 60, {450, 5, 100, 50}},
      {100, 10, {40, 0, 20, 10}},   {0, 50, {}},
  };
  for (const auto &c : cases) EXPECT_EQ(Fit(100, 50, c.areaWidth, c.areaHeight), c.view) << c.areaWidth;
}

TEST(Viewport, MapsAreaPointsBackToPicturePixels) {
  const Viewport view{10, 20, 300, 150};  // three times over
  const std::pair<Point, std::optional<Point>> cases[] = {
      {{10, 20}, Point{0, 0}}, {{12, 22}, Point{0, 0}},   {{13, 23}, Point{1, 1}},  {{309, 169}, Point{99, 49}},
      {{9, 30}, std::nullopt}, {{310, 30}, std::nullopt}, {{30, 170}, std::nullopt}};
  for (const auto &[area, pixel] : cases) EXPECT_EQ(ToPicture(view, 100, 50, area), pixel) << area.x << "," << area.y;
  EXPECT_EQ(ToPicture({0, 0, 50, 25}, 100, 50, {49, 24}), (Point{98, 48}));  // scaled down by half
}

}  // namespace
}  // namespace play

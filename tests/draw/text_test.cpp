// Texts no game shows: the line printer's begin marker known by its address
// and its long-line warning, and the debug readout (the status line and its
// banners, the paddle and the ball are the digest set's and the golden
// pictures').
#include "tests/support/game_fixture.h"

namespace velbrik_test {
namespace {

using TextTest = GameTest;

// The trace line of drawing `text` at (x, y).
std::string Text(int x, int y, const std::string &text) {
  return "[\"TextOutA\"," + std::to_string(x) + "," + std::to_string(y) + ",\"" + text + "\"," +
         std::to_string(text.size()) + "]";
}

TEST_F(TextTest, LinesStackDownTheLeftEdgeFromTheMarkerKnownByItsAddress) {
  printLine = 4;
  const char lookalike[] = ":@BEGIN:";
  game->PrintLine(lookalike);
  game->PrintLine(beginMarker);
  game->PrintLine("first");
  game->PrintLine("");
  EXPECT_EQ(Take(), (Lines{Text(0, 50, ":@BEGIN:"), Text(0, 0, "first"), Text(0, 10, "")}));
  EXPECT_EQ(printLine, 1);
}

TEST_F(TextTest, ALineOverThirtyEightCharactersIsFollowedByAYellowWarning) {
  const std::string fits(38, 'x'), over(39, 'y');
  game->PrintLine(beginMarker);
  game->PrintLine(fits.c_str());
  game->PrintLine(over.c_str());
  EXPECT_EQ(Take(), (Lines{Text(0, 0, fits), Text(0, 10, over), R"(["SetTextColor",65535])",
                           Text(0, 20, "@WARNING:STRING TO LONG!"), R"(["SetTextColor",16777215])"}));
}

TEST_F(TextTest, TheDebugReadoutShowsTheVerticalVelocityOnLine18) {
  Start();
  Fly(160, 30, 0.5, -1);
  game->debugReadout = true;
  Repaint();
  EXPECT_EQ(Take().back(), Text(0, 180, "-1.000000"));
}

}  // namespace
}  // namespace velbrik_test

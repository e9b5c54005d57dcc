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

// One over 38 characters is followed by a yellow warning.
TEST_F(TextTest, LinesStackDownTheLeftEdgeFromTheMarkerKnownByItsAddress) {
  printLine = 4;
  const char lookalike[] = ":@BEGIN:";
  const std::string fits(38, 'x'), over(39, 'y');
  for (const char *line : {lookalike, beginMarker, "", fits.c_str(), over.c_str()}) game->PrintLine(line);
  EXPECT_EQ(Take(), (Lines{Text(0, 50, ":@BEGIN:"), Text(0, 0, ""), Text(0, 10, fits), Text(0, 20, over),
                           R"(["SetTextColor",65535])", Text(0, 30, "@WARNING:STRING TO LONG!"),
                           R"(["SetTextColor",16777215])"}));
  EXPECT_EQ(printLine, 3);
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

// Event scripts: every event form, and a clear line-numbered fault for each
// kind of bad line (a click on a display the cockpit lacks is the command
// line test's).
#include "apps/play/event_script.h"

#include <gtest/gtest.h>

namespace play {
namespace {

TEST(EventScript, ReadsEveryEventForm) {
  const char *text =
      "# a comment line\n"
      "\n"
      "at 0 mouse 200 -30   # the cursor\n"
      "at 1 key shift-left N\n"
      "at 1 key shift-right r\n"
      "at 2 key F12\n"
      "at 3 click display 1 button 11\n"
      "at 3 click display 0 button SEL\n"
      "at 4 click 40 50\n"
      "at 5 screenshot out/a.png\n"
      "at 5 quit\n";
  std::vector<ScriptEvent> events;
  ScriptFault fault;
  // The fault's line and message are printed only when parsing fails, so a failure points at the
  // offending script line.
  ASSERT_TRUE(ParseEventScript(text, events, fault)) << fault.line << ": " << fault.message;
  const std::vector<EventAction> expected = {MouseAt{{200, -30}},
                                             KeyPress{0x31, true, false},
                                             KeyPress{0x13, false, true},
                                             KeyPress{0x58, false, false},
                                             Click{{1, Control::Kind::Side, 11}},
                                             Click{{0, Control::Kind::Host, static_cast<int>(HostButton::Select)}},
                                             ClickAt{{40, 50}},
                                             Screenshot{"out/a.png"},
                                             Quit{}};
  // Only the actions are compared as one list; frames and line numbers are checked on the first
  // and last events below.
  std::vector<EventAction> actions;
  for (const ScriptEvent &event : events) actions.push_back(event.action);
  EXPECT_EQ(actions, expected);
  EXPECT_EQ(events.front().line, 3);
  // The nine event lines yield nine events in order. The comment line, the blank line and the
  // trailing "# the cursor" add none. The flags after a key code are shift-left then shift-right.
  EXPECT_EQ(events.back().frame, 5);
  EXPECT_EQ(events.back().line, 11);
}

TEST(EventScript, BadLinesAreReportedWithTheirNumber) {
  const struct {
    const char *text;
    int line;
    const char *message;
  } cases[] = {
      {"at 1 quit\nquit\n", 2, "expected 'at FRAME EVENT', got 'quit'"},
      {"at\n", 1, "expected 'at FRAME EVENT', got 'at'"},
      {"at 2000000000 quit\n", 1, "not a frame number (0 to 1000000000)"},
      {"at 5 quit\nat 4 quit\n", 2, "frames must not go back: 4 after 5"},
      {"at 5\n", 1, "missing event after 'at 5'"},
      {"\n\nat 1 jump\n", 3, "unknown event 'jump'"},
      {"at 1 key\n", 1, "key takes [shift-left|shift-right] KEY"},
      {"at 1 key shift N\n", 1, "expected shift-left or shift-right before the key, got 'shift'"},
      {"at 1 key shift-left Nope\n", 1, "unknown key 'Nope'"},
      {"at 1 click display x button 1\n", 1, "'x' is not a display number"},
      {"at 1 click display 16 button 1\n", 1, "'16' is not a display number"},
      {"at 1 click display 0 button 12\n", 1, "a button is 0 to 11, PWR, SEL or MNU, not '12'"},
      {"at 1 click display 0 button pwr\n", 1, "not 'pwr'"},
      {"at 1 click 10\n", 1, "click takes 'display D button B' or 'X Y'"},
      {"at 1 mouse 1 2 3\n", 1, "mouse takes X Y"},
      {"at 1 screenshot\n", 1, "screenshot takes one file path"},
      {"at 1 screenshot a b\n", 1, "screenshot takes one file path"},
      {"at 1 quit now\n", 1, "quit takes nothing, got 'now'"},
      {"\xEF\xBB\xBF# made by an editor\nat 1 quit\n", 1, "a UTF-8 byte-order mark"},
      {"at 1 quit\nat 2\rquit\n", 2, "unexpected byte 0x0D (scripts are plain text)"},
  };
  // Each case gets a fresh event list and fault, so nothing from an earlier case can satisfy a
  // later one.
  for (const auto &c : cases) {
    std::vector<ScriptEvent> events;
    ScriptFault fault;
    EXPECT_FALSE(ParseEventScript(c.text, events, fault)) << c.text;
    EXPECT_EQ(fault.line, c.line) << c.text;
    // The message is matched as a substring, so a case such as "not 'pwr'" checks only the part
    // that matters.
    EXPECT_NE(fault.message.find(c.message), std::string::npos) << c.text << " gave: " << fault.message;
  }
}

}  // namespace
}  // namespace play

// The cockpit's keyboard and mouse as the host takes them: SDL's and the
// browser's keys become PC scan codes, keys go by their names, Shift decides
// which display a key goes to, and the cursor the host reports follows
// whichever source moved last.
#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include "apps/play/keys.h"
#include "host/MFD.h"

namespace play {
namespace {

// SDL's keys (numbered by their USB usages) and the browser's become the PC
// keyboard's set-1 scan codes, and every key SDL has a code for goes by SDL's
// name for it, in any case (so no two keys share a code).
TEST(ScanCodes, AreThePcKeyboardsSetOneAndNameTheirKey) {
  EXPECT_EQ(KeyFromUsage(SDL_SCANCODE_N), OAPI_KEY_N);
  EXPECT_EQ(KeyFromUsage(SDL_SCANCODE_KP_ENTER), 0x9Cu);  // an extended key
  EXPECT_EQ(KeyFromUsage(SDL_SCANCODE_F13), 0u);          // the host has no code for it
  EXPECT_EQ(KeyName(0x7F), "");
  const struct {
    const char *browser;
    unsigned code;
  } browser[] = {{"KeyN", OAPI_KEY_N}, {"ShiftLeft", kLeftShift}, {"ShiftRight", kRightShift}, {"NumpadEnter", 0x9C},
                 {"ArrowLeft", 0xCB},  {"Period", 0x34},          {"IntlBackslash", 0x56},     {"F13", 0},
                 {"keyn", 0}};
  for (const auto &key : browser) EXPECT_EQ(KeyFromBrowser(key.browser), key.code) << key.browser;
  for (int k = 0; k < SDL_NUM_SCANCODES; ++k) {
    const unsigned code = KeyFromUsage(static_cast<unsigned>(k));
    if (code == 0 || code == 0x56) continue;  // SDL gives the key beside Left Shift no name
    EXPECT_EQ(KeyName(code), SDL_GetScancodeName(static_cast<SDL_Scancode>(k)));
    EXPECT_EQ(KeyCode(SDL_GetScancodeName(static_cast<SDL_Scancode>(k))), code);
  }
  EXPECT_EQ(KeyCode("left shift"), kLeftShift);
  EXPECT_EQ(KeyCode("F13"), 0u);
}

// Shift sends a key to a display, whichever key it is (the cockpit's own keys
// without Shift are the driver test's).
TEST(KeyRouting, ShiftSendsAKeyToADisplay) {
  using K = KeyRoute::Kind;
  const unsigned kN = 0x31, kR = 0x13, kS = 0x1F, kP = 0x19, kEscape = 0x01;
  const struct {
    const char *what;
    unsigned key;
    bool left, right;
    int displays;
    KeyRoute::Kind kind;
    int display = 0;
  } cases[] = {
      {"left shift, two displays", kN, true, false, 2, K::Display, 0},
      {"right shift, two displays", kN, false, true, 2, K::Display, 1},
      {"right shift, one display", kR, false, true, 1, K::Display, 0},
      {"both shifts", kS, true, true, 2, K::Display, 0},
      {"a cockpit key with shift", kP, true, false, 2, K::Display, 0},
      {"escape with shift", kEscape, false, true, 2, K::Display, 1},
      {"a key without a code", 0, true, false, 2, K::Ignore},
      {"a shift key itself", kLeftShift, false, true, 2, K::Ignore},
  };
  for (const auto &c : cases) {
    const KeyRoute route = RouteKey(c.key, c.left, c.right, c.displays);
    EXPECT_EQ(route.kind, c.kind) << c.what;
    if (c.kind != K::Display) continue;
    EXPECT_EQ(route.display, c.display) << c.what;
    EXPECT_EQ(route.code, c.key) << c.what;
  }
}

}  // namespace
}  // namespace play

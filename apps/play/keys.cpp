/*
 * Keeps one table of keys, each with its scan code, USB usage, name and browser name, and looks up
 * any column to give a scan code or a name. Every lookup scans the table in order and returns the
 * first match, with 0 or an empty string when there is none. RouteKey sends a code to a display
 * when a Shift is held, or else to one of the cockpit's actions. ShiftKeys tracks the Shift keys
 * from the presses and releases it sees, so that with both held the last one pressed decides
 * before RouteKey is asked.
 */
#include "apps/play/keys.h"

namespace play {
namespace {

struct Key {
  unsigned code;        // PC scan code, set 1 (extended keys: 0x80 added to the byte after 0xE0)
  unsigned usage;       // USB HID usage, keyboard page
  const char *name;     // as event scripts and the help name it
  const char *browser;  // KeyboardEvent.code
};

// No entry has code 0 or usage 0, so 0 is free to mean "no key" in every lookup.
constexpr Key kKeys[] = {
    {0x01, 0x29, "Escape", "Escape"},
    {0x02, 0x1E, "1", "Digit1"},
    {0x03, 0x1F, "2", "Digit2"},
    {0x04, 0x20, "3", "Digit3"},
    {0x05, 0x21, "4", "Digit4"},
    {0x06, 0x22, "5", "Digit5"},
    {0x07, 0x23, "6", "Digit6"},
    {0x08, 0x24, "7", "Digit7"},
    {0x09, 0x25, "8", "Digit8"},
    {0x0A, 0x26, "9", "Digit9"},
    {0x0B, 0x27, "0", "Digit0"},
    {0x0C, 0x2D, "-", "Minus"},
    {0x0D, 0x2E, "=", "Equal"},
    {0x0E, 0x2A, "Backspace", "Backspace"},
    {0x0F, 0x2B, "Tab", "Tab"},
    {0x10, 0x14, "Q", "KeyQ"},
    {0x11, 0x1A, "W", "KeyW"},
    {0x12, 0x08, "E", "KeyE"},
    {0x13, 0x15, "R", "KeyR"},
    {0x14, 0x17, "T", "KeyT"},
    {0x15, 0x1C, "Y", "KeyY"},
    {0x16, 0x18, "U", "KeyU"},
    {0x17, 0x0C, "I", "KeyI"},
    {0x18, 0x12, "O", "KeyO"},
    {0x19, 0x13, "P", "KeyP"},
    {0x1A, 0x2F, "[", "BracketLeft"},
    {0x1B, 0x30, "]", "BracketRight"},
    {0x1C, 0x28, "Return", "Enter"},
    {0x1D, 0xE0, "Left Ctrl", "ControlLeft"},
    {0x1E, 0x04, "A", "KeyA"},
    {0x1F, 0x16, "S", "KeyS"},
    {0x20, 0x07, "D", "KeyD"},
    {0x21, 0x09, "F", "KeyF"},
    {0x22, 0x0A, "G", "KeyG"},
    {0x23, 0x0B, "H", "KeyH"},
    {0x24, 0x0D, "J", "KeyJ"},
    {0x25, 0x0E, "K", "KeyK"},
    {0x26, 0x0F, "L", "KeyL"},
    {0x27, 0x33, ";", "Semicolon"},
    {0x28, 0x34, "'", "Quote"},
    {0x29, 0x35, "`", "Backquote"},
    {0x2A, 0xE1, "Left Shift", "ShiftLeft"},
    {0x2B, 0x31, "\\", "Backslash"},
    {0x2C, 0x1D, "Z", "KeyZ"},
    {0x2D, 0x1B, "X", "KeyX"},
    {0x2E, 0x06, "C", "KeyC"},
    {0x2F, 0x19, "V", "KeyV"},
    {0x30, 0x05, "B", "KeyB"},
    {0x31, 0x11, "N", "KeyN"},
    {0x32, 0x10, "M", "KeyM"},
    {0x33, 0x36, ",", "Comma"},
    {0x34, 0x37, ".", "Period"},
    {0x35, 0x38, "/", "Slash"},
    {0x36, 0xE5, "Right Shift", "ShiftRight"},
    {0x37, 0x55, "Keypad *", "NumpadMultiply"},
    {0x38, 0xE2, "Left Alt", "AltLeft"},
    {0x39, 0x2C, "Space", "Space"},
    {0x3A, 0x39, "CapsLock", "CapsLock"},
    {0x3B, 0x3A, "F1", "F1"},
    {0x3C, 0x3B, "F2", "F2"},
    {0x3D, 0x3C, "F3", "F3"},
    {0x3E, 0x3D, "F4", "F4"},
    {0x3F, 0x3E, "F5", "F5"},
    {0x40, 0x3F, "F6", "F6"},
    {0x41, 0x40, "F7", "F7"},
    {0x42, 0x41, "F8", "F8"},
    {0x43, 0x42, "F9", "F9"},
    {0x44, 0x43, "F10", "F10"},
    {0x45, 0x53, "Numlock", "NumLock"},
    {0x46, 0x47, "ScrollLock", "ScrollLock"},
    {0x47, 0x5F, "Keypad 7", "Numpad7"},
    {0x48, 0x60, "Keypad 8", "Numpad8"},
    {0x49, 0x61, "Keypad 9", "Numpad9"},
    {0x4A, 0x56, "Keypad -", "NumpadSubtract"},
    {0x4B, 0x5C, "Keypad 4", "Numpad4"},
    {0x4C, 0x5D, "Keypad 5", "Numpad5"},
    {0x4D, 0x5E, "Keypad 6", "Numpad6"},
    {0x4E, 0x57, "Keypad +", "NumpadAdd"},
    {0x4F, 0x59, "Keypad 1", "Numpad1"},
    {0x50, 0x5A, "Keypad 2", "Numpad2"},
    {0x51, 0x5B, "Keypad 3", "Numpad3"},
    {0x52, 0x62, "Keypad 0", "Numpad0"},
    {0x53, 0x63, "Keypad .", "NumpadDecimal"},
    {0x56, 0x64, "NonUSBackslash", "IntlBackslash"},
    {0x57, 0x44, "F11", "F11"},
    {0x58, 0x45, "F12", "F12"},
    {0x9C, 0x58, "Keypad Enter", "NumpadEnter"},
    {0x9D, 0xE4, "Right Ctrl", "ControlRight"},
    {0xB5, 0x54, "Keypad /", "NumpadDivide"},
    {0xB8, 0xE6, "Right Alt", "AltRight"},
    {0xC7, 0x4A, "Home", "Home"},
    {0xC8, 0x52, "Up", "ArrowUp"},
    {0xC9, 0x4B, "PageUp", "PageUp"},
    {0xCB, 0x50, "Left", "ArrowLeft"},
    {0xCD, 0x4F, "Right", "ArrowRight"},
    {0xCF, 0x4D, "End", "End"},
    {0xD0, 0x51, "Down", "ArrowDown"},
    {0xD1, 0x4E, "PageDown", "PageDown"},
    {0xD2, 0x49, "Insert", "Insert"},
    {0xD3, 0x4C, "Delete", "Delete"},
};

// Lowers only ASCII A to Z, so letters match in any case; all other bytes must match exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

// Returns a copy of the name; an unknown code gives an empty string.
std::string KeyName(unsigned code) {
  for (const Key &key : kKeys)
    if (key.code == code) return key.name;
  return {};
}

unsigned KeyCode(std::string_view name) {
  // So "escape", "ESCAPE" and "Escape" all give the same code.
  for (const Key &key : kKeys)
    if (SameIgnoringCase(name, key.name)) return key.code;
  return 0;
}

unsigned KeyFromUsage(unsigned usage) {
  for (const Key &key : kKeys)
    if (key.usage == usage) return key.code;
  return 0;
}

unsigned KeyFromBrowser(std::string_view name) {
  // Browser names are compared exactly, case included.
  for (const Key &key : kKeys)
    if (name == key.browser) return key.code;
  return 0;
}

KeyRoute RouteKey(unsigned code, bool leftShift, bool rightShift, int displays) {
  KeyRoute route;
  // A Shift press, or a code of 0, keeps the default route, Kind::Ignore.
  if (code == 0 || code == kLeftShift || code == kRightShift) return route;
  if (leftShift || rightShift) {
    route.code = code;
    route.kind = KeyRoute::Kind::Display;
    // Left Shift wins when both are passed, and with one display either Shift picks 0: Right Shift
    // with displays 1 gives display 0.
    route.display = leftShift || displays < 2 ? 0 : 1;
    return route;
  }
  route.kind = KeyRoute::Kind::Cockpit;
  // Each case is the code the table gives one of the cockpit keys that keys.h lists; any other
  // unshifted key turns the route back to Ignore.
  switch (code) {
    case 0x3B: route.action = CockpitKey::Help; break;
    case 0x58: route.action = CockpitKey::Screenshot; break;
    case 0x19: route.action = CockpitKey::Pause; break;
    case 0x34: route.action = CockpitKey::Step; break;
    case 0x57: route.action = CockpitKey::Fullscreen; break;
    case 0x3F: route.action = CockpitKey::Reload; break;
    case 0x01: route.action = CockpitKey::Quit; break;
    default: route.kind = KeyRoute::Kind::Ignore; break;
  }
  return route;
}

KeyRoute ShiftKeys::Down(unsigned code, int displays) {
  // The press is recorded as held and as the latest Shift, then still falls through to RouteKey,
  // which ignores it.
  if (code == kLeftShift || code == kRightShift) {
    (code == kLeftShift ? left_ : right_) = true;
    last_ = code;
  }
  // Local copies, so dropping one below leaves both still held for later presses.
  bool left = left_, right = right_;
  // With both held, the one not pressed last is dropped. Hold Left Shift, press Right Shift, then
  // N: last_ is Right Shift, so N goes to display 1 despite RouteKey's preference for the left.
  if (left && right) (last_ == kRightShift ? left : right) = false;
  return RouteKey(code, left, right, displays);
}

// last_ is left as it was; it matters again only once both are held, which takes a new Shift press
// that sets it.
void ShiftKeys::Up(unsigned code) {
  if (code == kLeftShift) left_ = false;
  if (code == kRightShift) right_ = false;
}

}  // namespace play

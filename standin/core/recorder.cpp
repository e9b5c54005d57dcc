/*
 * Turns each drawing call into one JSON line for the trace. When NameHandle has set a handle, the
 * handle's tag is added inside the array as its last element.
 */
#include "standin/core/recorder.h"

#include <cstdint>

#include "standin/core/json.h"

namespace standin {

void Recorder::NameHandle(std::optional<HDC> hdc) {
  handle_.clear();
  if (!hdc) return;
  handle_ = ",{\"hdc\":\"" + HandleName(*hdc) + "\"}";
}

void Recorder::Write(std::string line) {
  // Inserts before the last character, the array's closing bracket: ["LineTo",3,4] becomes
  // ["LineTo",3,4,{"hdc":"0x1a"}].
  if (!handle_.empty()) line.insert(line.size() - 1, handle_);
  trace_.Write(line);
}

void Recorder::SelectPen(unsigned long index) { Write(Json("SelectDefaultPen", index)); }

void Recorder::SetTextColour(COLORREF colour) { Write(Json("SetTextColor", colour)); }

void Recorder::TextOut(int x, int y, std::string_view text, int count) { Write(Json("TextOutA", x, y, text, count)); }

void Recorder::MoveTo(int x, int y) { Write(Json("MoveToEx", x, y)); }

void Recorder::LineTo(int x, int y) { Write(Json("LineTo", x, y)); }

void Recorder::Ellipse(int left, int top, int right, int bottom) { Write(Json("Ellipse", left, top, right, bottom)); }

void Recorder::SetPixel(int x, int y, COLORREF colour) { Write(Json("SetPixel", x, y, colour)); }

std::string HandleName(HDC hdc) {
  std::string digits;
  // Runs at least once, so a null handle gives "0x0". Each pass prepends the lowest hex digit:
  // 0x1a0 yields 0, then a, then 1, giving "1a0".
  for (auto value = reinterpret_cast<std::uintptr_t>(hdc); digits.empty() || value; value >>= 4)
    digits.insert(digits.begin(), "0123456789abcdef"[value & 15]);
  return "0x" + digits;
}

}  // namespace standin

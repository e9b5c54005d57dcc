/*
 * Stands in as the draw target for drawing the module does on a handle it may not draw on now. On
 * asks the notice whether the handle is a display's surface and has the recorder name the handle
 * only when it is not. Each drawing call is then forwarded to that recorder and traced, with
 * nothing drawn.
 */
#include "standin/core/stray_calls.h"

#include <utility>

namespace standin {

StrayCalls::StrayCalls(TraceSink *trace, Notice notice) : notice_(std::move(notice)) {
  if (trace) recorder_.emplace(*trace);
}

DrawTarget &StrayCalls::On(HDC hdc) {
  // With no notice, every handle counts as no surface, so each is named in the trace.
  const bool surface = notice_ && notice_(hdc);
  if (recorder_) recorder_->NameHandle(surface ? std::nullopt : std::optional<HDC>(hdc));
  return *this;
}

void StrayCalls::SelectPen(unsigned long index) {
  if (recorder_) recorder_->SelectPen(index);
}

void StrayCalls::SetTextColour(COLORREF colour) {
  if (recorder_) recorder_->SetTextColour(colour);
}

void StrayCalls::TextOut(int x, int y, std::string_view text, int count) {
  if (recorder_) recorder_->TextOut(x, y, text, count);
}

void StrayCalls::MoveTo(int x, int y) {
  if (recorder_) recorder_->MoveTo(x, y);
}

void StrayCalls::LineTo(int x, int y) {
  if (recorder_) recorder_->LineTo(x, y);
}

void StrayCalls::Ellipse(int left, int top, int right, int bottom) {
  if (recorder_) recorder_->Ellipse(left, top, right, bottom);
}

void StrayCalls::SetPixel(int x, int y, COLORREF colour) {
  if (recorder_) recorder_->SetPixel(x, y, colour);
}

}  // namespace standin

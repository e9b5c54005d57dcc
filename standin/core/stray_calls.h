// Drawing calls on a handle the module may not draw on now: one that is no
// surface, or a display's surface outside the repaint it was lent for. Nothing
// is drawn. Each call is written to the trace as the same call on a surface
// would be, and one on a handle that is no surface names the handle too:
// ["LineTo",5,5,{"hdc":"0x1234"}]. Whoever set them up hears of each.
#pragma once

#include <functional>
#include <optional>

#include "standin/core/recorder.h"
#include "standin/core/surface.h"
#include "standin/core/trace.h"

namespace standin {

class StrayCalls : public DrawTarget {
 public:
  // Told of each call on `hdc`; says whether the host knows `hdc` as a
  // display's surface (one outside its repaint now).
  using Notice = std::function<bool(HDC hdc)>;
  // With `trace` null the calls are only noticed; with `notice` null, each
  // handle is taken for one that is no surface.
  StrayCalls(TraceSink *trace, Notice notice);

  // The target for the call on `hdc` that follows.
  DrawTarget &On(HDC hdc);

  void SelectPen(unsigned long index) override;
  void SetTextColour(COLORREF colour) override;
  void TextOut(int x, int y, std::string_view text, int count) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void SetPixel(int x, int y, COLORREF colour) override;

 private:
  std::optional<Recorder> recorder_;
  Notice notice_;
};

}  // namespace standin

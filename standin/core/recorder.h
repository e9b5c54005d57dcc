// A draw target that writes every call made on a surface to the call trace.
#pragma once

#include <optional>
#include <string>

#include "standin/core/surface.h"
#include "standin/core/trace.h"

namespace standin {

class Recorder : public DrawTarget {
 public:
  explicit Recorder(TraceSink &trace) : trace_(trace) {}

  // From here on each line ends with `hdc`, the handle the call was made on,
  // as {"hdc":"0x1234"}: for calls on a handle that is no surface. None: no
  // handle, as for calls on a surface.
  void NameHandle(std::optional<HDC> hdc);

  void SelectPen(unsigned long index) override;
  void SetTextColour(COLORREF colour) override;
  void TextOut(int x, int y, std::string_view text, int count) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void SetPixel(int x, int y, COLORREF colour) override;

 private:
  void Write(std::string line);

  TraceSink &trace_;
  std::string handle_;  // what ends each line: empty, or ',{"hdc":"0x1234"}'
};

// "0x1234": a handle as the trace and the host's warnings name it.
std::string HandleName(HDC hdc);

}  // namespace standin

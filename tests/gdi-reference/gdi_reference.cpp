// Draws lines, ellipses and pixels with the platform's own graphics calls and
// prints which pixels each one changed (commands.h), so the stand-in's
// rasteriser can be held against the real thing. A Windows console program.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstring>

#include "tests/gdi-reference/commands.h"

int main(int argc, char **argv) {
  using gdi_reference::kSide;
  _setmode(_fileno(stdout), _O_BINARY);  // lines end in \n alone, as on the stand-in's side
  // A 32-bit top-down bitmap selected into a memory device context, with a
  // white 1-pixel solid pen and the hollow stock brush, until the process ends.
  const HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, kSide, -kSide, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  unsigned *bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void **>(&bits), nullptr, 0);
  const HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  if (!dc || !bitmap || !bits || !pen) {
    std::fprintf(stderr, "cannot make a surface\n");
    return 2;
  }
  SelectObject(dc, bitmap);
  SelectObject(dc, pen);
  SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
  auto draw = [&](const gdi_reference::Command &c) {
    GdiFlush();
    std::memset(bits, 0, kSide * kSide * 4);
    if (c.name == "ellipse") {
      Ellipse(dc, c.v[0], c.v[1], c.v[2], c.v[3]);
    } else if (c.name == "line") {
      MoveToEx(dc, c.v[0], c.v[1], nullptr);
      LineTo(dc, c.v[2], c.v[3]);
    } else {
      SetPixel(dc, c.v[0], c.v[1], RGB(255, 255, 255));
    }
    GdiFlush();
  };
  return gdi_reference::Run(argc, argv, draw, [&](int x, int y) { return bits[y * kSide + x] != 0; });
}

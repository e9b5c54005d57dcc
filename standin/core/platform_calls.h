// The platform calls a module makes, answered by the host's state: drawing on
// a surface, the cursor, and export lookup in a loaded module. Each platform
// binds the module's imports of these names to them (or to its own versions).
#pragma once

#include <string_view>

#include "host/platform.h"
#include "standin/core/surface.h"

namespace standin::calls {

// Where a drawing call on `hdc` goes when the module may not draw on it now
// (no surface, or one outside its repaint): traced and reported, never drawn.
// The call then fails as the platform's does on a handle that is no device
// context.
[[gnu::cold]] DrawTarget &Stray(HDC hdc);

// The drawing calls, inline where they are bound by name: the surface drawn
// on last is found without a call.
inline BOOL WINAPI TextOutA(HDC hdc, int x, int y, const char *text, int count) {
  // Exactly `count` characters are drawn, as the platform reads them.
  const std::string_view drawn = text && count > 0 ? std::string_view(text, count) : std::string_view();
  Surface *surface = Surface::Drawable(hdc);
  if (!surface) {
    Stray(hdc).TextOut(x, y, drawn, count);
    return 0;
  }
  surface->TextOut(x, y, drawn, count);
  return 1;
}

inline COLORREF WINAPI SetTextColor(HDC hdc, COLORREF colour) {
  Surface *surface = Surface::Drawable(hdc);
  if (!surface) {
    Stray(hdc).SetTextColour(colour);
    return 0xFFFFFFFF;
  }
  return surface->SetTextColour(colour);
}

inline BOOL WINAPI MoveToEx(HDC hdc, int x, int y, POINT *previous) {
  Surface *surface = Surface::Drawable(hdc);
  if (!surface) {
    Stray(hdc).MoveTo(x, y);
    return 0;
  }
  if (previous) *previous = surface->Position();
  surface->MoveTo(x, y);
  return 1;
}

inline BOOL WINAPI LineTo(HDC hdc, int x, int y) {
  Surface *surface = Surface::Drawable(hdc);
  if (!surface) {
    Stray(hdc).LineTo(x, y);
    return 0;
  }
  surface->LineTo(x, y);
  return 1;
}

inline BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  Surface *surface = Surface::Drawable(hdc);
  if (!surface) {
    Stray(hdc).Ellipse(left, top, right, bottom);
    return 0;
  }
  surface->Ellipse(left, top, right, bottom);
  return 1;
}

inline COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF colour) {
  Surface *surface = Surface::Drawable(hdc);
  if (!surface) {
    Stray(hdc).SetPixel(x, y, colour);
    return 0xFFFFFFFF;
  }
  surface->SetPixel(x, y, colour);
  return colour;
}

BOOL WINAPI GetCursorPos(POINT *point);
FARPROC WINAPI GetProcAddress(HINSTANCE module, const char *name);

}  // namespace standin::calls

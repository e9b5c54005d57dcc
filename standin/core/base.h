// What the host's display base class does, whichever C++ ABI a module calls
// it in: construction and destruction are written to the log, and the default
// pen is selected into a surface.
#pragma once

#include "host/MFD.h"

namespace standin::base {

void Constructed(unsigned long width, unsigned long height);
void Destroyed();
// Selects default pen `index` into the surface behind `hdc`; a handle that
// stands for the pen, null for a handle the module may not draw on now.
HPEN SelectDefaultPen(HDC hdc, unsigned long index);

// The host's part of a display object: the bytes after its table pointer, in
// every C++ ABI the host knows. The base constructor fills it with a pattern;
// a module that writes into it is caught by the first byte that differs.
constexpr int kHostPart = 512;
void FillHostPart(void *object);
// The first byte of the host's part that is not the pattern, or -1.
int SpoiltHostByte(const void *object);

}  // namespace standin::base

/*
 * Does the display base class's work for every C++ ABI: logs construction and destruction, selects
 * a default pen into the surface a handle names, and fills and checks a pattern in the host's part
 * of an object. SpoiltHostByte only means something once FillHostPart has run on that object.
 */
#include "standin/core/base.h"

#include "standin/core/host.h"
#include "standin/core/platform_calls.h"
#include "standin/core/surface.h"

namespace standin::base {

void Constructed(unsigned long width, unsigned long height) { Host::Instance().Log("MFD", width, height); }

void Destroyed() { Host::Instance().Log("~MFD"); }

HPEN SelectDefaultPen(HDC hdc, unsigned long index) {
  Surface *surface = Surface::Drawable(hdc);
  if (!surface) {
    // A handle with no drawable surface goes to the stray calls, so the selection is traced but
    // not applied.
    calls::Stray(hdc).SelectPen(index);
    return nullptr;
  }
  surface->SelectPen(index);
  // A handle that stands for the pen; the module never looks at it.
  return reinterpret_cast<HPEN>(static_cast<std::uintptr_t>(index) + 1);
}

namespace {

// Skips the pointer-sized table pointer at the start of the object.
unsigned char *HostPart(void *object) { return static_cast<unsigned char *>(object) + sizeof(void *); }

unsigned char Pattern(int i) { return static_cast<unsigned char>(0xA5 ^ (i * 7)); }

}  // namespace

void FillHostPart(void *object) {
  for (int i = 0; i < kHostPart; ++i) HostPart(object)[i] = Pattern(i);
}

int SpoiltHostByte(const void *object) {
  const unsigned char *part = HostPart(const_cast<void *>(object));
  for (int i = 0; i < kHostPart; ++i)
    if (part[i] != Pattern(i)) return i;
  return -1;
}

}  // namespace standin::base

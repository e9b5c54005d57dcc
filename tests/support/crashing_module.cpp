// A display module that crashes on purpose, for the hosts' crash handling: its
// display draws a line at every repaint and writes through a null pointer at
// the third, unless 40 wide; key 0x2E executes an illegal instruction, and key
// 0x2F writes into the host's part of the display object; a display 13 wide
// crashes in its destructor. Key 0x24 draws on handles that are no surface
// (NULL, 1 and 0x1234), key 0x25 on the surface the last repaint of any
// display was given; both answer whether a call succeeded. It declines
// displays of no size, and has no version. Opening a display 33 pixels wide registers 32 more modes
// from inside the open, as a module may (the host's list of modes grows
// under the call).
#include <new>

#include "host/MFD.h"

namespace {

class Crasher : public MFD {
 public:
  Crasher(unsigned long w, unsigned long h, VESSEL *v) : MFD(w, h, v), width(w) {}
  // A display 13 wide crashes as it is deleted.
  ~Crasher() override {
    if (width == 13) *static_cast<volatile int *>(nullptr) = 2;
  }
  void Repaint(HDC surface) override {
    MoveToEx(surface, 0, 0, nullptr);
    LineTo(surface, 5, 5);
    lastSurface = surface;
    if (++repaints == 3 && width != 40) *static_cast<volatile int *>(nullptr) = 1;
  }
  bool ConsumeKeyBuffered(unsigned long key) override {
    if (key == 0x2E) __builtin_trap();
    if (key == 0x2F) hostPart[12] ^= 1;
    if (key == 0x24) {
      const BOOL drawn = LineTo(nullptr, 5, 5) | TextOutA(reinterpret_cast<HDC>(1), 0, 0, "hi", 2);
      return drawn || SetPixel(reinterpret_cast<HDC>(0x1234), 1, 2, 3) != 0xFFFFFFFF;
    }
    if (key == 0x25) return LineTo(lastSurface, 7, 7);
    return false;
  }
  // The base's answers, given here: the Win32 host exports only the base
  // members the plug-in keeps, and these are not among them.
  bool ConsumeButton(int, int) override { return false; }
  // On a display 64 wide, button 5's label is a pointer to nowhere.
  char *ButtonLabel(int bt) override { return width == 64 && bt == 5 ? reinterpret_cast<char *>(0x10) : nullptr; }
  int ButtonMenu(const MFDBUTTONMENU **) const override { return 0; }
  int repaints = 0;
  unsigned long width;
  static inline HDC lastSurface = nullptr;
};

char more[32][8];

std::intptr_t Handler(UINT message, UINT, UINT size, std::intptr_t vessel);

void RegisterMore() {
  for (int i = 0; i < 32; ++i) {
    more[i][0] = 'M', more[i][1] = static_cast<char>('a' + i % 26), more[i][2] = static_cast<char>('0' + i / 26);
    MFDMODESPEC mode{more[i], 0, Handler};
    oapiRegisterMFDMode(mode);
  }
}

std::intptr_t Handler(UINT message, UINT, UINT size, std::intptr_t vessel) {
  if (message != 1 || size == 0) return 0;
  if ((size & 0xFFFF) == 33) RegisterMore();
  return reinterpret_cast<std::intptr_t>(new (std::nothrow)
                                             Crasher(size & 0xFFFF, size >> 16, reinterpret_cast<VESSEL *>(vessel)));
}

char name[] = "Crasher";

}  // namespace

extern "C" DLLEXPORT void opcDLLInit(HINSTANCE) {
  MFDMODESPEC mode{name, 0x2E, Handler};
  oapiRegisterMFDMode(mode);
}

// A display module whose faults are not crashes, for the POSIX hosts: keys
// make its display throw an exception (B a std::runtime_error, N std::bad_alloc),
// call abort() (M) or exit(0) (E) from inside the call, never return (G) or
// print on standard output (P); its second mode has no message handler.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "host/MFD.h"

namespace {

class Faulty : public MFD {
 public:
  Faulty(unsigned long w, unsigned long h, VESSEL *v) : MFD(w, h, v) {}
  void Repaint(HDC surface) override { LineTo(surface, 1, 1); }
  bool ConsumeKeyBuffered(unsigned long key) override {
    if (key == 0x30) throw std::runtime_error("a brick too many");
    if (key == 0x31) throw std::bad_alloc();
    if (key == 0x32) std::abort();
    if (key == 0x12) std::exit(0);
    if (key == 0x19) std::printf("a line of the module's own\n");
    for (volatile bool hang = key == 0x22; hang;) {
    }
    return false;
  }
};

std::intptr_t Handler(UINT message, UINT, UINT size, std::intptr_t vessel) {
  if (message != 1) return 0;
  return reinterpret_cast<std::intptr_t>(new Faulty(size & 0xFFFF, size >> 16, reinterpret_cast<VESSEL *>(vessel)));
}

char name[] = "Faulty", silent[] = "Silent";

}  // namespace

extern "C" DLLEXPORT void opcDLLInit(HINSTANCE) {
  MFDMODESPEC mode{name, 0x21, Handler}, unhandled{silent, 0x22, nullptr};
  oapiRegisterMFDMode(mode);
  oapiRegisterMFDMode(unhandled);
}

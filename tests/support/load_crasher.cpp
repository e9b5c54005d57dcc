// A display module that crashes as it is loaded, in a static constructor,
// before the host has called anything in it.
#include "host/MFD.h"

namespace {

int *volatile nowhere = nullptr;
const int crashed = [] { return *nowhere = 3; }();

}  // namespace

extern "C" DLLEXPORT void opcDLLInit(HINSTANCE) {}

// A display module that crashes as it is loaded, before the host has called
// anything in it: in a static constructor where a C runtime runs them (the
// Linux plug-in), and in its entry point as the platform attaches it (the
// Windows DLL, which links no C runtime to run constructors).
#include "host/MFD.h"

namespace {

int *volatile nowhere = nullptr;
const int crashed = [] { return *nowhere = 3; }();

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return *nowhere = 4; }

extern "C" DLLEXPORT void opcDLLInit(HINSTANCE) {}

/*
 * Serves the module's platform calls that are not inline: drawing on a handle it may not draw on
 * goes to the stray calls, and the cursor and export lookups read the host's state.
 */
#include "standin/core/platform_calls.h"

#include "standin/core/host.h"
#include "standin/core/stray_calls.h"

namespace standin::calls {

DrawTarget &Stray(HDC hdc) {
  static StrayCalls unheard(nullptr, nullptr);
  StrayCalls *strays = Host::Instance().Strays();
  return (strays ? *strays : unheard).On(hdc);
}

BOOL WINAPI GetCursorPos(POINT *point) {
  Host::Instance().Log("GetCursorPos");
  const auto cursor = Host::Instance().Cursor();
  // Fails without writing for a null pointer or a cursor that cannot be read.
  if (!point || !cursor) return 0;
  *point = *cursor;
  return 1;
}

FARPROC WINAPI GetProcAddress(HINSTANCE module, const char *name) {
  Host::Instance().Log("GetProcAddress", name);
  return reinterpret_cast<FARPROC>(Host::Instance().Export(module, name));
}

}  // namespace standin::calls

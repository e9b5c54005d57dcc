/*
 * Moves the platform's own mouse cursor with SetCursorPos.
 */
#include "standin/win32/system_cursor.h"

#include <windows.h>

namespace standin::win32 {

bool PlaceCursor(int x, int y) { return SetCursorPos(x, y) != 0; }

}  // namespace standin::win32

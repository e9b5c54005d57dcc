/*
 * Builds the call table for modules compiled by this compiler: each entry is a plain virtual call
 * on the object, and the host-part check reads the object through the base helper.
 */
#include "standin/core/object_calls.h"

#include "standin/core/base.h"

namespace standin {

const ObjectCalls &NativeCalls() {
  // Static and constant, so every caller gets the same table for the whole run.
  static constexpr ObjectCalls calls = {
      [](MFD *object) { delete object; },
      [](MFD *object, HDC surface) { object->Repaint(surface); },
      [](MFD *object, unsigned long key) { return object->ConsumeKeyBuffered(key); },
      [](MFD *object, int bt, int event) { return object->ConsumeButton(bt, event); },
      [](MFD *object, int bt) -> const char * { return object->ButtonLabel(bt); },
      [](MFD *object, const MFDBUTTONMENU **menu) { return object->ButtonMenu(menu); },
      [](const MFD *object) { return base::SpoiltHostByte(object); },
  };
  return calls;
}

}  // namespace standin

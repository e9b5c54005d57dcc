/*
 * Reads the running host's text-fit rule for the GDI canvas's font sizing.
 */
#include "standin/win32/host_text.h"

#include "standin/core/host.h"

namespace standin::win32 {

TextFit HostTextFit() { return Host::Instance().Text(); }

}  // namespace standin::win32

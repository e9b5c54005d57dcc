// The host's rule for the size of its text, for the GDI side, which sees the
// platform's headers and so cannot see the host core's.
#pragma once

#include "standin/core/text_size.h"

namespace standin::win32 {

// What the host's text must fit, as the running host has it.
TextFit HostTextFit();

}  // namespace standin::win32

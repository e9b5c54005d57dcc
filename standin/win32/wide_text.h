// The program's narrow strings (its arguments, paths, messages it prints) are
// in the system's ANSI code page, as the C runtime gives and takes them; the
// platform's wide calls take UTF-16. These convert between the two.
#pragma once

#include <string>

namespace standin::win32 {

std::wstring Widen(const std::string &text);
std::string Narrow(const std::wstring &wide);

}  // namespace standin::win32

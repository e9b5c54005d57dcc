/*
 * Converts between the ANSI code page and UTF-16 with two calls each: the first sizes the result,
 * the second fills it.
 */
#include "standin/win32/wide_text.h"

#include <windows.h>

namespace standin::win32 {

std::wstring Widen(const std::string &text) {
  // Empty input returns at once, before a sizing call with a length of zero.
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string Narrow(const std::wstring &wide) {
  // Same two-pass conversion in the other direction, with no default character given.
  if (wide.empty()) return {};
  const int n =
      WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n, nullptr, nullptr);
  return text;
}

}  // namespace standin::win32

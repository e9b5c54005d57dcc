// The Win32 host's own path, from the platform.
#include "standin/win32/program_path.h"

#include <windows.h>

#include <filesystem>

namespace standin::win32 {

// Doubles the buffer while the program's path fills it completely; when the path cannot be read,
// `name` comes back unchanged, otherwise `name` is joined to the program's folder.
std::string BesideProgram(const std::string &name) {
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (n == 0) return name;
    if (n < self.size()) {
      self.resize(n);
      break;
    }
    self.resize(self.size() * 2);
  }
  return (std::filesystem::path(self).parent_path() / name).string();
}

}  // namespace standin::win32

/*
 * Loads a DLL with the platform's own LoadLibraryW while a loader notification rebinds its imports
 * after the platform has bound them and before its entry runs. Listen registers OnLoaded with
 * ntdll once per process; LoadByPlatform fills the shared `loading` record before LoadLibraryW,
 * OnLoaded reads and writes it during the load, and LoadByPlatform copies it and clears it
 * afterwards. Reports about any other DLL, or arriving while `loading` is clear, are ignored, so
 * that later loads are left alone.
 */
#include "standin/win32/platform_loader.h"

#include <windows.h>

#include <cwctype>

#include "standin/win32/wide_text.h"

namespace standin::win32 {
namespace {

// The loader's report of a DLL it has mapped and bound, sent before the DLL's
// entry runs (LdrRegisterDllNotification, from ntdll).
struct CountedString {
  // Counts bytes, not characters; SameName divides by the size of a wchar_t.
  USHORT length;  // in bytes
  USHORT capacity;
  const wchar_t *text;
};
struct LoadedDll {
  ULONG flags;
  const CountedString *fullName;
  const CountedString *baseName;
  void *base;
  ULONG size;
};
constexpr ULONG kLoaded = 1;
using Notification = void(CALLBACK *)(ULONG reason, const LoadedDll *dll, void *context);
using Register = LONG(NTAPI *)(ULONG flags, Notification notification, void *context, void **cookie);

// The DLL being loaded: its file name, how its imports are bound again, and
// what went wrong in doing so.
struct Loading {
  std::wstring file;
  const ImportResolver *rebind = nullptr;
  bool seen = false;
  std::string error;
};
// `rebind` is set only between the start and the end of LoadByPlatform's LoadLibraryW call; the
// rest of the time OnLoaded returns at once.
Loading loading;

// Compares base names without regard to case and by length in characters first: "Foo.DLL" matches
// "foo.dll", "foo.dl" does not.
bool SameName(const CountedString &name, const std::wstring &file) {
  const std::size_t n = name.length / sizeof(wchar_t);
  if (n != file.size()) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::towlower(name.text[i]) != std::towlower(file[i])) return false;
  return true;
}

void CALLBACK OnLoaded(ULONG reason, const LoadedDll *dll, void *) {
  // Dependencies loaded on the way also raise this notification, so only the report whose base
  // name is the requested file's is acted on.
  if (reason != kLoaded || !loading.rebind || !SameName(*dll->baseName, loading.file)) return;
  loading.seen = true;
  // The error is kept for LoadByPlatform to report; the platform's load itself goes on.
  if (!BindImports(dll->base, *loading.rebind, loading.error)) loading.error = "cannot bind again: " + loading.error;
}

bool Listen() {
  // The registration happens once per process; its cookie is discarded, so the notification is
  // never withdrawn.
  static const bool listening = [] {
    const auto add = reinterpret_cast<Register>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "LdrRegisterDllNotification")));
    void *cookie = nullptr;
    // A missing ntdll export or a negative status means no notification is registered.
    return add && add(0, OnLoaded, nullptr, &cookie) >= 0;
  }();
  return listening;
}

}  // namespace

void *LoadByPlatform(const std::string &path, const ImportResolver &rebind, std::string &error) {
  if (!Listen()) {
    error = path + ": the platform reports no DLL loads (LdrRegisterDllNotification)";
    return nullptr;
  }
  if (const std::string wrong = WhatIsWrong(path); !wrong.empty()) {
    error = path + ": " + wrong;
    return nullptr;
  }
  const std::wstring wide = Widen(path);
  const std::size_t slash = wide.find_last_of(L"\\/");
  // Only the base name is compared with the loader's report; the resolver's address is valid only
  // for the length of this call.
  loading = Loading{slash == std::wstring::npos ? wide : wide.substr(slash + 1), &rebind, false, {}};
  const HMODULE module = LoadLibraryW(wide.c_str());
  // Taken at once, before later calls can change the thread's last error.
  const DWORD failure = GetLastError();
  // Copied and then cleared, so DLLs that load later in the process are not rebound.
  const Loading done = loading;
  loading = Loading{};
  if (!module) {
    error = path + ": the platform cannot load it (error " + std::to_string(failure) + ")";
    return nullptr;
  }
  // Not seen means that no loader report matched the file name during the load; either case frees
  // the module, whose entry has already run, so it is also told of the detach.
  if (!done.seen || !done.error.empty()) {
    FreeLibrary(module);
    error = path + ": " + (done.seen ? done.error : "the platform did not report it loaded");
    return nullptr;
  }
  return module;
}

}  // namespace standin::win32

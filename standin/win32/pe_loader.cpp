/*
 * Checks a DLL file's own headers before the platform sees it, maps it with LoadLibraryExW with
 * its references left unresolved, and writes its import address table from a caller's resolver.
 * MapDll calls WhatIsWrong first, so a wrong file is reported from its headers rather than by the
 * loader. BindImports and EntryPoint then read the mapped image through Base and Headers, so they
 * need the base of an image the platform has mapped. LastError turns the thread's last Win32 error
 * into a trimmed message for the failures reported here.
 */
#include "standin/win32/pe_loader.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "standin/win32/wide_text.h"

namespace standin::win32 {
namespace {

// A byte pointer, so that relative addresses from the headers can be added to the module's base as
// byte offsets.
BYTE *Base(void *module) { return static_cast<BYTE *>(module); }

// Needs the base of a mapped image: the NT headers sit at the offset the DOS header gives in
// e_lfanew.
const IMAGE_NT_HEADERS *Headers(void *module) {
  const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(module);
  return reinterpret_cast<const IMAGE_NT_HEADERS *>(Base(module) + dos->e_lfanew);
}

// Asks the system for the text of the last error in a buffer the call allocates, frees it with
// LocalFree, and strips trailing newlines and spaces; a code with no system text becomes "error "
// followed by its decimal number.
std::string LastError() {
  // Read before any other call here, so the code is the one left by the failing call.
  const DWORD code = GetLastError();
  wchar_t *message = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<wchar_t *>(&message), 0, nullptr);
  std::string text = message ? Narrow(message) : std::string();
  if (message) LocalFree(message);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  // A message written for an insert ("Bad EXE format for %1.") gets none.
  if (const std::size_t insert = text.find("%1"); insert != std::string::npos) text.replace(insert, 2, "the file");
  return text.empty() ? "error " + std::to_string(code) : text;
}

// Little-endian reads from raw file bytes, which need not be aligned for a cast.
std::uint16_t Read16(const unsigned char *at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }
// The top byte is shifted as a 32-bit unsigned value, so a byte of 0x80 or more is not shifted
// into an int's sign bit.
std::uint32_t Read32(const unsigned char *at) {
  return static_cast<std::uint32_t>(at[0] | at[1] << 8 | at[2] << 16) | static_cast<std::uint32_t>(at[3]) << 24;
}

// Writes one address table slot, whatever protection its section has.
bool WriteSlot(ULONG_PTR *slot, void *address) {
  DWORD old = 0;
  // Only a failure to make the slot writable counts as a failure; the old protection is kept in
  // `old` for the restore below.
  if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) return false;
  *slot = reinterpret_cast<ULONG_PTR>(address);
  DWORD ignored = 0;
  // The previous protection is put back; whether that succeeds does not change the result.
  VirtualProtect(slot, sizeof *slot, old, &ignored);
  return true;
}

}  // namespace

// Reads at most the first 4096 bytes and judges the file from them alone; the checks run in order,
// so a file failing several is named by the first.
std::string WhatIsWrong(const std::string &path) {
  const HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "cannot be read: " + LastError();
  // The DOS header, then the PE signature, file header and the optional
  // header's magic, where the DOS header says they are.
  unsigned char head[4096] = {};
  DWORD got = 0;
  const bool read = ReadFile(file, head, sizeof head, &got, nullptr) != 0;
  CloseHandle(file);
  if (!read) return "cannot be read: " + LastError();
  // e_lfanew sits at 0x3C of the DOS header and is read only when all 64 bytes of that header came
  // in.
  const std::uint32_t at = got >= 64 ? Read32(head + 0x3C) : 0;
  // `at > got - 26` keeps the 4-byte signature, the file header and the 2-byte magic at `at + 24`
  // inside the bytes read; with got 4096, `at` may be at most 4070. got < 64 is tested first, so
  // `got - 26` cannot wrap below zero.
  if (got < 64 || head[0] != 'M' || head[1] != 'Z' || at > got - 26 || std::memcmp(head + at, "PE\0\0", 4) != 0)
    return "not a Windows DLL";
  // Offsets from the signature: the machine is the file header's first field, 4 bytes in, its
  // characteristics 22 bytes in, and the optional header's magic follows at 24.
  const std::uint16_t machine = Read16(head + at + 4), characteristics = Read16(head + at + 22);
  const std::uint16_t magic = Read16(head + at + 24);
  // Tested before the bitness, so a 32-bit program is reported as a program, not as a 32-bit DLL.
  if (!(characteristics & IMAGE_FILE_DLL)) return "a Windows program, not a DLL";
  // Either sign of 32 bits, the machine or the optional header's magic, is enough for this answer.
  if (machine == IMAGE_FILE_MACHINE_I386 || magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC)
    return "a 32-bit DLL; this host is 64-bit";
  if (machine != IMAGE_FILE_MACHINE_AMD64 || magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
    char number[8];
    // Seven characters and the end: "0x" and four hex digits, which any 16-bit machine value fits.
    std::snprintf(number, sizeof number, "0x%04X", machine);
    return std::string("a DLL for another processor (machine ") + number + "); this host is 64-bit x86";
  }
  // Empty means that nothing in the headers keeps the file from loading here.
  return {};
}

void *MapDll(const std::string &path, std::string &error) {
  // Runs the header checks first, so a wrong file is named from its headers rather than from the
  // loader's error code.
  if (const std::string wrong = WhatIsWrong(path); !wrong.empty()) {
    error = path + ": " + wrong;
    return nullptr;
  }
  // DONT_RESOLVE_DLL_REFERENCES has the platform map and relocate the image but neither bind its
  // imports nor call its entry point; BindImports does the binding afterwards.
  HMODULE module = LoadLibraryExW(Widen(path).c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
  if (!module) {
    error = path + ": cannot be loaded: " + LastError();
    return nullptr;
  }
  // The mapped image's own magic must be this build's native one; otherwise the module is freed
  // again before the error is returned.
  if (Headers(module)->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR_MAGIC) {
    FreeLibrary(module);
    error = path + ": not a DLL for this processor";
    return nullptr;
  }
  return module;
}

void FreeDll(void *module) { FreeLibrary(static_cast<HMODULE>(module)); }

// Walks the import descriptors up to the one whose Name is zero; a module with no import directory
// has nothing to bind and succeeds.
bool BindImports(void *module, const ImportResolver &resolve, std::string &error) {
  const IMAGE_DATA_DIRECTORY &directory = Headers(module)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (directory.VirtualAddress == 0) return true;
  const auto *descriptor = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR *>(Base(module) + directory.VirtualAddress);
  for (; descriptor->Name != 0; ++descriptor) {
    const std::string dll = reinterpret_cast<const char *>(Base(module) + descriptor->Name);
    // The names come from the lookup table; the address table beside it is overwritten.
    const DWORD names = descriptor->OriginalFirstThunk ? descriptor->OriginalFirstThunk : descriptor->FirstThunk;
    // When there is no separate lookup table, names and slots are the same table: each entry is
    // read before its slot is overwritten in the same pass, and the next entry is still unwritten.
    const auto *lookup = reinterpret_cast<const IMAGE_THUNK_DATA *>(Base(module) + names);
    auto *slots = reinterpret_cast<ULONG_PTR *>(Base(module) + descriptor->FirstThunk);
    // A zero entry ends one DLL's list of imports.
    for (; lookup->u1.AddressOfData != 0; ++lookup, ++slots) {
      // An import by ordinal ends the whole binding with an error; slots written before it keep
      // their new addresses.
      if (IMAGE_SNAP_BY_ORDINAL(lookup->u1.Ordinal)) {
        error = "an import from " + dll + " by ordinal " + std::to_string(IMAGE_ORDINAL(lookup->u1.Ordinal));
        return false;
      }
      const auto *byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME *>(Base(module) + lookup->u1.AddressOfData);
      const char *name = reinterpret_cast<const char *>(byName->Name);
      // The resolver gets the DLL name exactly as the image spells it, in whatever case.
      void *address = resolve(dll, name);
      if (!address) {
        error = "the import " + std::string(name) + " from " + dll + " is found nowhere";
        return false;
      }
      // The first slot that cannot be written stops the binding, with the system's message
      // appended.
      if (!WriteSlot(slots, address)) {
        error = "the import " + std::string(name) + " from " + dll + " cannot be written: " + LastError();
        return false;
      }
    }
  }
  return true;
}

void *EntryPoint(void *module) {
  // A relative entry address of zero means the image has no entry point.
  const DWORD entry = Headers(module)->OptionalHeader.AddressOfEntryPoint;
  return entry ? Base(module) + entry : nullptr;
}

void *ExportOf(void *module, const char *name) {
  return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(module), name));
}

// GetModuleHandleW with no name gives the running program's own module.
void *ProgramExport(const char *name) { return ExportOf(GetModuleHandleW(nullptr), name); }

std::string ProgramFileName() {
  // Starts with MAX_PATH characters and doubles whenever the call fills the whole buffer, which is
  // how it reports a truncated path: 260, then 520, and so on.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // Zero from the call means the path cannot be read; the name is then empty.
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  // Both separators are accepted, and a name with neither is returned whole.
  const std::size_t slash = path.find_last_of(L"\\/");
  return Narrow(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

void *SystemExport(const std::string &dll, const char *name) {
  // Loaded once and kept, as the platform keeps a DLL's dependencies.
  HMODULE library = GetModuleHandleA(dll.c_str());
  // A DLL already in the process is used as it is; one not loaded yet is loaded here and never
  // freed.
  if (!library) library = LoadLibraryA(dll.c_str());
  return library ? ExportOf(library, name) : nullptr;
}

}  // namespace standin::win32

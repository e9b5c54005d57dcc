// The host's functions, bound from the program that loaded the DLL, whatever
// its file name. The DLL imports them from the host executable's import
// library, but delay-loaded (the linker's /delayload): the platform's loader
// then neither looks for a file of that name nor binds them. The first call
// of each comes here, through the linker's thunk, and is bound to the export
// of the same name of the process's main program, read from its export table
// (not through GetProcAddress, which a host may watch). A name the program
// does not export raises the platform's delay-load failure (the exception
// 0xC06D007F, "procedure not found", with its DelayLoadInfo), as the
// platform's own helper does.
#include <stdint.h>

// The platform's types, as its headers have them; the host's declarations
// (the project's or a user's own) are not needed here.
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef int BOOL;
typedef struct HINSTANCE__ *HINSTANCE;
typedef intptr_t(__stdcall *FARPROC)();
#define WINAPI __stdcall

namespace {

// The linker's record of one delay-loaded DLL; addresses are relative to the
// image's base.
struct DelayDescriptor {
  DWORD attributes;
  DWORD dllName;
  DWORD moduleHandle;
  DWORD addressTable;
  DWORD nameTable;
  DWORD boundTable;
  DWORD unloadTable;
  DWORD timeStamp;
};

// What the delay-load failure carries, in the platform's layout.
struct DelayLoadInfo {
  DWORD size;
  const DelayDescriptor *descriptor;
  FARPROC *slot;
  const char *dll;
  BOOL byName;
  const char *name;  // a union with the ordinal: only names are imported here
  HINSTANCE module;
  FARPROC found;
  DWORD lastError;
};

constexpr DWORD kProcedureNotFound = 0xC06D007F;  // the Microsoft C++ facility, ERROR_PROC_NOT_FOUND
constexpr DWORD kNonContinuable = 1;

// The image's lookup tables hold pointer-sized entries; an ordinal entry has its top bit set.
constexpr uintptr_t kByOrdinal = uintptr_t{1} << (sizeof(uintptr_t) * 8 - 1);

// Nothing from the C runtime: these are small and fixed, and the compiler's own.
template <typename T>
T Read(const unsigned char *at) {
  T value;
  __builtin_memcpy(&value, at, sizeof value);
  return value;
}

int Compare(const char *a, const char *b) {
  while (*a && *a == *b) ++a, ++b;
  return static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b);
}

// The export `name` of the module mapped at `base`, by its export table;
// null when it has none of that name or forwards it elsewhere.
FARPROC ExportOf(const unsigned char *base, const char *name) {
  const unsigned char *headers = base + Read<LONG>(base + 0x3C);
  const unsigned char *optional = headers + 24;
  // The data directories follow the optional header's fixed part: 96 bytes
  // in a 32-bit image, 112 in a 64-bit one.
  const unsigned char *directories = optional + (Read<uint16_t>(optional) == 0x20B ? 112 : 96);
  const DWORD exportsAt = Read<DWORD>(directories), exportsSize = Read<DWORD>(directories + 4);
  if (exportsAt == 0) return nullptr;
  const unsigned char *exports = base + exportsAt;
  const DWORD count = Read<DWORD>(exports + 24);
  const unsigned char *functions = base + Read<DWORD>(exports + 28);
  const unsigned char *names = base + Read<DWORD>(exports + 32);
  const unsigned char *ordinals = base + Read<DWORD>(exports + 36);
  // Names are sorted: a binary search, as the platform's own lookup does.
  DWORD low = 0, high = count;
  while (low < high) {
    const DWORD middle = low + (high - low) / 2;
    const char *candidate = reinterpret_cast<const char *>(base + Read<DWORD>(names + 4 * middle));
    const int order = Compare(candidate, name);
    if (order < 0) {
      low = middle + 1;
    } else if (order > 0) {
      high = middle;
    } else {
      const DWORD function = Read<DWORD>(functions + 4 * Read<uint16_t>(ordinals + 2 * middle));
      if (function >= exportsAt && function < exportsAt + exportsSize) return nullptr;  // a forwarder
      return reinterpret_cast<FARPROC>(const_cast<unsigned char *>(base) + function);
    }
  }
  return nullptr;
}

}  // namespace

extern "C" {
// The image's own base, provided by the linker.
extern const unsigned char __ImageBase;

HINSTANCE WINAPI GetModuleHandleW(const wchar_t *name);
void WINAPI RaiseException(DWORD code, DWORD flags, DWORD count, const uintptr_t *arguments);

FARPROC WINAPI __delayLoadHelper2(const DelayDescriptor *descriptor, FARPROC *slot) {
  const unsigned char *image = &__ImageBase;
  const auto *table = reinterpret_cast<FARPROC *>(const_cast<unsigned char *>(image) + descriptor->addressTable);
  const uintptr_t entry = Read<uintptr_t>(image + descriptor->nameTable + (slot - table) * sizeof entry);
  // An entry by name points at a two-byte hint, then the name.
  const char *name = entry & kByOrdinal ? nullptr : reinterpret_cast<const char *>(image + entry + 2);
  const HINSTANCE program = GetModuleHandleW(nullptr);
  const FARPROC found = name ? ExportOf(reinterpret_cast<const unsigned char *>(program), name) : nullptr;
  if (!found) {
    DelayLoadInfo info = {sizeof info,
                          descriptor,
                          slot,
                          reinterpret_cast<const char *>(image + descriptor->dllName),
                          name != nullptr,
                          name,
                          program,
                          nullptr,
                          127};
    const uintptr_t argument = reinterpret_cast<uintptr_t>(&info);
    RaiseException(kProcedureNotFound, kNonContinuable, 1, &argument);
    return nullptr;
  }
  *slot = found;
  return found;
}
}

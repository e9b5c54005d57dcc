/*
 * Runs a 32-bit x86 Windows DLL on an emulated Unicorn CPU for the native host. Load maps its
 * sections at the image's preferred base, points each import slot at a small stub, and builds a
 * minimal PE image in place of the host program that exports the delay-loaded names. When the DLL
 * reaches a stub, OnStub runs the lambda matched to it and puts its result in EAX. Native thunks
 * for the entry point, the exports, up to four mode handlers and the objects' virtual members call
 * the DLL through Machine::Call, which builds a frame returning to a sentinel and faults on broken
 * calling conventions. One Machine exists at a time, reached through the global `machine`.
 */
#include "standin/x86/emulated_dll.h"

#include <unicorn/unicorn.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <vector>

#include "standin/core/base.h"
#include "standin/core/host.h"
#include "standin/core/platform_calls.h"
#include "standin/posix/crash_guard.h"

namespace standin::x86 {
namespace {

// The emulated address space, besides the DLL at its preferred base.
constexpr std::uint32_t kStack = 0x00100000, kStackSize = 0x00100000;
// The bump allocator behind malloc: 64 MiB, never given back.
constexpr std::uint32_t kHeap = 0x20000000, kHeapSize = 0x04000000;
constexpr std::uint32_t kProgram = 0x2F000000, kProgramSize = 0x00010000;  // the host program's stand-in
// Each stub has 16 bytes, so the stub region holds 0x10000 / 16 = 4096 of them.
constexpr std::uint32_t kStubs = 0x30000000, kStubSize = 16, kStubsSize = 0x00010000;
constexpr std::uint32_t kScratch = 0x30010000;   // a double returned on the x87 stack, a menu pointer
constexpr std::uint32_t kSentinel = 0x30020000;  // where calls from the host return to
// Mapped together with the stubs in one region from kStubs, reaching 0x30031000, so that both the
// scratch and the sentinel addresses lie inside mapped memory.
constexpr std::uint32_t kMiscSize = 0x00021000;  // scratch and sentinel pages

// Handles of the host's surfaces as the DLL sees them: 32-bit values.
constexpr std::uint32_t kFirstHandle = 0x00600000;

// Out-of-range reads give 0, which the table walks below take as an end marker, so a truncated
// table ends early instead of reading past the vector.
std::uint32_t Get32(const std::vector<unsigned char> &bytes, std::size_t at) {
  if (at + 4 > bytes.size()) return 0;
  return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16) |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}
std::uint16_t Get16(const std::vector<unsigned char> &bytes, std::size_t at) {
  if (at + 2 > bytes.size()) return 0;
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// False only when the file cannot be opened; errno then holds the reason Load reports.
bool ReadAll(const std::string &path, std::vector<unsigned char> &bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Where the PE headers begin, or 0 when the file is no PE image.
std::size_t PeHeader(const std::vector<unsigned char> &bytes) {
  // Needs the 64-byte DOS header and its signature before reading e_lfanew at 0x3C.
  if (bytes.size() < 64 || bytes[0] != 'M' || bytes[1] != 'Z') return 0;
  const std::size_t at = Get32(bytes, 0x3C);
  // The signature and the whole 20-byte file header after it must lie within the bytes given.
  if (at + 24 > bytes.size() || std::memcmp(&bytes[at], "PE\0\0", 4) != 0) return 0;
  return at;
}

// One per import occurrence: a name imported twice gets two stubs at two addresses.
struct Stub {
  std::string name;
  std::uint16_t pops;                  // bytes of arguments the callee pops
  std::function<std::uint32_t()> act;  // answers the call; the result goes to EAX
  bool returnsDouble = false;          // the result is in kScratch, loaded onto the x87 stack
};

// Chooses how many argument bytes Call expects the callee to pop: none for Cdecl, all of them
// otherwise.
enum class Convention { Cdecl, Stdcall, Thiscall };

// The native handler given to the host for the DLL's `index`th mode handler;
// null past the few there are.
MFDMSGPROC HandlerThunk(std::size_t index);

class Machine;
// Set by OpenEmulatedDll before loading and cleared by ~Machine; OnStub and every thunk
// dereference it.
Machine *machine = nullptr;  // the one emulated DLL open at a time

class Machine {
 public:
  ~Machine() {
    if (uc_) uc_close(uc_);
    machine = nullptr;
  }

  bool Load(const std::string &path, std::string &error);

  // Calls the DLL's function at `address` with 32-bit `arguments` in
  // `convention` (thiscall: `self` in ECX); its EAX. A fault, or a callee that
  // breaks its convention, ends the guarded call as a crash.
  std::uint32_t Call(const char *what, std::uint32_t address, Convention convention,
                     std::initializer_list<std::uint32_t> arguments, std::uint32_t self = 0);
  // A virtual member of the object at `object`, by its table slot.
  std::uint32_t Virtual(const char *what, std::uint32_t object, int slot, std::initializer_list<std::uint32_t> args) {
    // The object's first word is its table pointer; slot s is at 4 * s into the table, so slot 5
    // is read 20 bytes in, and it is called with the object in ECX.
    return Call(what, Read32(Read32(object) + 4 * static_cast<std::uint32_t>(slot)), Convention::Thiscall, args,
                object);
  }

  // A read from unmapped memory leaves the value at 0.
  std::uint32_t Read32(std::uint32_t at) {
    std::uint32_t value = 0;
    uc_mem_read(uc_, at, &value, 4);
    return value;
  }
  void Write32(std::uint32_t at, std::uint32_t value) { uc_mem_write(uc_, at, &value, 4); }
  // Reads byte by byte until a zero, `limit` bytes or unmapped memory; an address of 0 gives empty
  // text.
  std::string Text(std::uint32_t at, std::size_t limit = 4096) {
    std::string text;
    char c = 0;
    while (at && text.size() < limit &&
           uc_mem_read(uc_, at + static_cast<std::uint32_t>(text.size()), &c, 1) == UC_ERR_OK && c != 0)
      text += c;
    return text;
  }
  // A C string of the DLL's memory, kept as long as the DLL is open.
  const char *Keep(std::uint32_t at) {
    if (!at) return nullptr;
    // A deque, so earlier strings stay where they are as more are pushed and every returned
    // pointer stays valid while the Machine lives.
    kept_.push_back(Text(at));
    return kept_.back().c_str();
  }

  std::uint32_t Export(const std::string &name) const {
    const auto found = exports_.find(name);
    return found == exports_.end() ? 0 : found->second;
  }
  std::uint32_t Entry() const { return entry_; }
  std::uint32_t Base() const { return base_; }

  // Gives each distinct HDC the next 32-bit value: the first 0x00600000, the second 0x00600004; an
  // HDC seen before gets its old value back.
  std::uint32_t HandleOf(HDC hdc) {
    for (std::size_t i = 0; i < handles_.size(); ++i)
      if (handles_[i] == hdc) return kFirstHandle + 4 * static_cast<std::uint32_t>(i);
    handles_.push_back(hdc);
    return kFirstHandle + 4 * static_cast<std::uint32_t>(handles_.size() - 1);
  }
  // 0x00600004 gives index 1; a value that HandleOf did not give is turned back into a handle
  // unchanged.
  HDC SurfaceOf(std::uint32_t handle) {
    const std::uint32_t i = (handle - kFirstHandle) / 4;
    if (handle >= kFirstHandle && handle % 4 == 0 && i < handles_.size()) return handles_[i];
    return reinterpret_cast<HDC>(static_cast<std::uintptr_t>(handle));
  }

  // The mode handlers the DLL registered, by the native handler given for each.
  std::vector<std::uint32_t> handlers;

 private:
  friend void OnStub(uc_engine *, std::uint64_t, std::uint32_t, void *);
  // At a stub's first instruction ESP still points at the return address, so argument n lies at
  // ESP + 4 + 4n.
  std::uint32_t Arg(int n) { return Read32(Esp() + 4 + 4 * static_cast<std::uint32_t>(n)); }
  std::uint32_t Esp() {
    std::uint32_t esp = 0;
    uc_reg_read(uc_, UC_X86_REG_ESP, &esp);
    return esp;
  }
  // Reads 8 bytes, so a double passed in argument slot n also fills slot n + 1.
  double DoubleArg(int n) {
    double value = 0;
    uc_mem_read(uc_, Esp() + 4 + 4 * static_cast<std::uint32_t>(n), &value, 8);
    return value;
  }
  std::uint32_t Ecx() {
    std::uint32_t ecx = 0;
    uc_reg_read(uc_, UC_X86_REG_ECX, &ecx);
    return ecx;
  }
  std::uint32_t AddStub(const std::string &name, std::string &error);
  bool MakeProgram(const std::vector<std::string> &names, std::string &error);
  // Rounds each size up to 16 bytes (10 takes 16, 33 takes 48) and gives 0 once the heap's end is
  // passed.
  std::uint32_t Allocate(std::uint32_t size) {
    const std::uint32_t at = heap_;
    heap_ += (size + 15) & ~15u;
    return heap_ <= kHeap + kHeapSize ? at : 0;
  }
  std::uint32_t Format();  // _vsnprintf

  uc_engine *uc_ = nullptr;
  std::uint32_t base_ = 0, entry_ = 0, heap_ = kHeap;
  std::map<std::string, std::uint32_t> exports_;
  std::vector<Stub> stubs_;
  std::vector<HDC> handles_;
  std::deque<std::string> kept_;
  uc_hook hook_ = 0;
  int depth_ = 0;
};

// Runs for each instruction in the stub region, before that instruction executes.
void OnStub(uc_engine *, std::uint64_t address, std::uint32_t, void *) {
  Machine &m = *machine;
  // Only the first byte of a stub answers the call; a double's stub begins with its load and ends
  // with a ret six bytes in, which is not on a 16-byte boundary, so its lambda writes kScratch
  // before the load reads it.
  if ((address - kStubs) % kStubSize != 0) return;  // a stub's own ret
  const std::size_t i = (address - kStubs) / kStubSize;
  // Addresses past the stubs made so far, such as the scratch and sentinel pages, are ignored.
  if (i >= m.stubs_.size()) return;
  const std::uint32_t result = m.stubs_[i].act();
  uc_reg_write(m.uc_, UC_X86_REG_EAX, &result);
}

// Formats like _vsnprintf with only %i, %d, %f and %%; the argument list is a pointer into
// emulated memory, advanced by 4 for an integer and by 8 for a double, and any other conversion
// ends the call as a crash. A '%' as the format's last character is copied as it stands.
std::uint32_t Machine::Format() {
  const std::uint32_t buffer = Arg(0), size = Arg(1);
  const std::string format = Text(Arg(2));
  std::uint32_t list = Arg(3);
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 == format.size()) {
      out += format[i];
      continue;
    }
    const char conversion = format[++i];
    char piece[512];
    if (conversion == 'i' || conversion == 'd') {
      std::snprintf(piece, sizeof piece, "%d", static_cast<std::int32_t>(Read32(list)));
      list += 4;
    } else if (conversion == 'f') {
      double value = 0;
      uc_mem_read(uc_, list, &value, 8);
      std::snprintf(piece, sizeof piece, "%f", value);
      list += 8;
    } else if (conversion == '%') {
      std::snprintf(piece, sizeof piece, "%%");
    } else {
      posix::Fault(std::string("_vsnprintf with a conversion this host does not give: %") + conversion);
    }
    out += piece;
  }
  // As the platform's: the text and its end when it fits, else as much as fits
  // and -1 (the count itself when it fits exactly, with no end).
  if (out.size() < size) {
    // With a size of 6 and text "hello", five characters and the end are written and 5 is
    // returned.
    uc_mem_write(uc_, buffer, out.c_str(), out.size() + 1);
    return static_cast<std::uint32_t>(out.size());
  }
  // With a size of 5, "hello" is written without an end and 5 returned; "hello!" has its first
  // five characters written and 0xFFFFFFFF returned.
  uc_mem_write(uc_, buffer, out.data(), size);
  return out.size() == size ? size : 0xFFFFFFFF;
}

// Gives `name` a stub at the next free 16-byte place, matched by function name alone, whichever
// DLL it was imported from; 0 with `error` for a name the host does not answer.
std::uint32_t Machine::AddStub(const std::string &name, std::string &error) {
  using Answer = std::function<std::uint32_t()>;
  // Reads the double argument, writes the result to kScratch and leaves EAX at 0; the stub's load
  // puts the value on the x87 stack.
  const auto math = [this](double (*f)(double)) {
    return [this, f]() -> std::uint32_t {
      const double value = f(DoubleArg(0));
      uc_mem_write(uc_, kScratch, &value, 8);
      return 0;
    };
  };
  // For calls the host takes but does nothing for.
  const auto none = []() -> std::uint32_t { return 0; };
  struct Known {
    const char *name;
    std::uint16_t pops;
    Answer act;
    bool returnsDouble;
  };
  // A `pops` of 0 leaves the arguments for the caller to remove; a nonzero one is the argument
  // bytes the stub's ret removes, 4 per 32-bit argument.
  const Known known[] = {
      // The C runtime.
      {"malloc", 0, [this] { return Allocate(Arg(0)); }, false},
      {"free", 0, none, false},
      {"memset", 0,
       [this] {
         // The fill value is the low byte of the second argument and the count its third; memset
         // returns its destination.
         const std::vector<unsigned char> fill(Arg(2), static_cast<unsigned char>(Arg(1)));
         uc_mem_write(uc_, Arg(0), fill.data(), fill.size());
         return Arg(0);
       },
       false},
      {"strlen", 0, [this] { return static_cast<std::uint32_t>(Text(Arg(0), 1 << 20).size()); }, false},
      {"_vsnprintf", 0, [this] { return Format(); }, false},
      {"sin", 0, math([](double x) { return std::sin(x); }), true},
      {"cos", 0, math([](double x) { return std::cos(x); }), true},
      {"acos", 0, math([](double x) { return std::acos(x); }), true},
      {"sqrt", 0, math([](double x) { return std::sqrt(x); }), true},
      {"??1type_info@@UAE@XZ", 0, none, false},
      // The platform's drawing calls, the cursor and the kernel's few.
      {"TextOutA", 20,
       [this] {
         // A negative count reads no text, but the count itself is passed on unchanged.
         const std::int32_t count = static_cast<std::int32_t>(Arg(4));
         std::string text(count > 0 ? static_cast<std::size_t>(count) : 0, '\0');
         if (!text.empty()) uc_mem_read(uc_, Arg(3), text.data(), text.size());
         return static_cast<std::uint32_t>(calls::TextOutA(SurfaceOf(Arg(0)), static_cast<int>(Arg(1)),
                                                           static_cast<int>(Arg(2)), text.data(), count));
       },
       false},
      {"SetTextColor", 8, [this] { return calls::SetTextColor(SurfaceOf(Arg(0)), Arg(1)); }, false},
      {"MoveToEx", 16,
       [this] {
         POINT previous{};
         const BOOL done =
             calls::MoveToEx(SurfaceOf(Arg(0)), static_cast<int>(Arg(1)), static_cast<int>(Arg(2)), &previous);
         // The previous position goes back only when the DLL passed a place for it; a POINT is two
         // 32-bit values on both sides.
         if (Arg(3)) uc_mem_write(uc_, Arg(3), &previous, sizeof previous);
         return static_cast<std::uint32_t>(done);
       },
       false},
      {"LineTo", 12,
       [this] {
         return static_cast<std::uint32_t>(
             calls::LineTo(SurfaceOf(Arg(0)), static_cast<int>(Arg(1)), static_cast<int>(Arg(2))));
       },
       false},
      {"Ellipse", 20,
       [this] {
         return static_cast<std::uint32_t>(calls::Ellipse(SurfaceOf(Arg(0)), static_cast<int>(Arg(1)),
                                                          static_cast<int>(Arg(2)), static_cast<int>(Arg(3)),
                                                          static_cast<int>(Arg(4))));
       },
       false},
      {"SetPixel", 16,
       [this] {
         return calls::SetPixel(SurfaceOf(Arg(0)), static_cast<int>(Arg(1)), static_cast<int>(Arg(2)), Arg(3));
       },
       false},
      {"GetCursorPos", 4,
       [this] {
         POINT point{};
         const BOOL done = calls::GetCursorPos(&point);
         uc_mem_write(uc_, Arg(0), &point, sizeof point);
         return static_cast<std::uint32_t>(done);
       },
       false},
      {"GetProcAddress", 8,
       [this] {
         const std::string wanted = Text(Arg(1));
         Host::Instance().Log("GetProcAddress", wanted.c_str());
         // Exports are answered only for the DLL's own base; any other module yields 0, though
         // every name asked for is logged.
         return Arg(0) == base_ ? Export(wanted) : 0;
       },
       false},
      {"GetModuleHandleW", 4, [this] { return Arg(0) == 0 ? kProgram : 0; }, false},
      {"RaiseException", 16,
       [this]() -> std::uint32_t {
         char text[96];
         std::snprintf(text, sizeof text, "exception 0x%08X raised", Arg(0));
         posix::Fault(text);
       },
       false},
      // The host's functions, under their 32-bit Microsoft names.
      {"?InitLib@@YAXPAUHINSTANCE__@@@Z", 0,
       [this] {
         InitLib(reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(Arg(0))));
         return 0u;
       },
       false},
      {"?Date2Int@@YAHPAD@Z", 0,
       [this] {
         std::string date = Text(Arg(0));
         return static_cast<std::uint32_t>(Date2Int(date.data()));
       },
       false},
      {"?oapiRegisterMFDMode@@YAHAAUMFDMODESPEC@@@Z", 0,
       [this] {
         // The DLL's mode record: a pointer to the name at 0, a 32-bit value at 4 and the
         // handler's emulated address at 8. Each handler gets the native thunk of its position, so
         // the fifth one has none.
         const std::uint32_t record = Arg(0);
         handlers.push_back(Read32(record + 8));
         MFDMODESPEC mode{const_cast<char *>(Keep(Read32(record))), Read32(record + 4), nullptr};
         mode.msgproc = HandlerThunk(handlers.size() - 1);
         if (!mode.msgproc) posix::Fault("more display modes registered than this host takes");
         return static_cast<std::uint32_t>(oapiRegisterMFDMode(mode));
       },
       false},
      {"?oapiUnregisterMFDMode@@YA_NH@Z", 0,
       [this] { return static_cast<std::uint32_t>(oapiUnregisterMFDMode(static_cast<int>(Arg(0)))); }, false},
      {"??0MFD@@QAE@KKPAVVESSEL@@@Z", 12,
       [this] {
         // The host's part of the object, filled with its pattern.
         unsigned char object[sizeof(void *) + base::kHostPart];
         // The host part is filled natively and written just after the object's 4-byte table
         // pointer, at ECX + 4.
         base::FillHostPart(object);
         uc_mem_write(uc_, Ecx() + 4, object + sizeof(void *), base::kHostPart);
         base::Constructed(Arg(0), Arg(1));
         // The constructor returns its object, which came in ECX.
         return Ecx();
       },
       false},
      {"??1MFD@@UAE@XZ", 0,
       [] {
         base::Destroyed();
         return 0u;
       },
       false},
      {"?SelectDefaultPen@MFD@@QBEPAUHPEN__@@PAUHDC__@@K@Z", 8,
       [this] {
         // The host's pen handle is cut to 32 bits to fit EAX.
         return static_cast<std::uint32_t>(
             reinterpret_cast<std::uintptr_t>(base::SelectDefaultPen(SurfaceOf(Arg(0)), Arg(1))));
       },
       false},
      {"?ConsumeKeyImmediate@MFD@@UAE_NPAD@Z", 4, none, false},
      {"?WriteStatus@MFD@@UBEXPAX@Z", 4, none, false},
      {"?ReadStatus@MFD@@UAEXPAX@Z", 4, none, false},
      {"?StoreStatus@MFD@@UBEXXZ", 0, none, false},
      {"?RecallStatus@MFD@@UAEXXZ", 0, none, false},
  };
  for (const Known &k : known) {
    if (name != k.name) continue;
    // Stubs are placed in the order they are made: the third is at kStubs + 32.
    const std::uint32_t at = kStubs + kStubSize * static_cast<std::uint32_t>(stubs_.size());
    std::vector<unsigned char> code;
    if (k.returnsDouble) {  // fld qword [kScratch]
      code = {0xDD, 0x05};
      for (int b = 0; b < 4; ++b) code.push_back(static_cast<unsigned char>(kScratch >> (8 * b)));
    }
    // A ret that removes `pops` bytes, its 16-bit count written low byte first; with no bytes to
    // remove, a plain ret.
    if (k.pops)
      code.insert(code.end(), {0xC2, static_cast<unsigned char>(k.pops), static_cast<unsigned char>(k.pops >> 8)});
    else
      code.push_back(0xC3);
    uc_mem_write(uc_, at, code.data(), code.size());
    stubs_.push_back(Stub{name, k.pops, k.act, k.returnsDouble});
    return at;
  }
  error = "the import " + name + " is found nowhere";
  return 0;
}

// The host program as GetModuleHandleW(NULL) gives it: a PE32 image whose
// export table names the functions the DLL delay-loads, sorted, each at its stub.
bool Machine::MakeProgram(const std::vector<std::string> &names, std::string &error) {
  // Layout of the image: e_lfanew at 0x3C points to a signature at 0x40; the optional header
  // follows at 0x58; the export directory is at 0x1000, its 40 bytes followed by the function,
  // name and ordinal arrays and then the names. With three names: functions at 0x1028, names at
  // 0x1034, ordinals at 0x1040, text from 0x1046.
  std::vector<unsigned char> image(kProgramSize);
  const auto put32 = [&image](std::size_t at, std::uint32_t value) { std::memcpy(&image[at], &value, 4); };
  put32(0x3C, 0x40);
  std::memcpy(&image[0x40], "PE\0\0", 4);
  image[0x58] = 0x0B;  // the optional header's magic, 0x10B: 32 bits
  image[0x59] = 0x01;
  const std::size_t exports = 0x1000, n = names.size();
  const std::size_t functions = exports + 40, nameTable = functions + 4 * n, ordinals = nameTable + 4 * n;
  std::size_t text = ordinals + 2 * n;
  // The count of functions and the count of names are the same, one function per name.
  put32(exports + 20, static_cast<std::uint32_t>(n));
  put32(exports + 24, static_cast<std::uint32_t>(n));
  put32(exports + 28, static_cast<std::uint32_t>(functions));
  put32(exports + 32, static_cast<std::uint32_t>(nameTable));
  put32(exports + 36, static_cast<std::uint32_t>(ordinals));
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t stub = AddStub(names[i], error);
    // Fails for a name that has no stub, or when the names no longer fit the 64 KiB image.
    if (!stub || text + names[i].size() + 1 > image.size()) return false;
    // Relative to kProgram, so the first stub at 0x30000000 is recorded as 0x01000000, outside the
    // mapped image but at the stub's address once added to the base.
    put32(functions + 4 * i, stub - kProgram);
    put32(nameTable + 4 * i, static_cast<std::uint32_t>(text));
    // Name i goes to function i, so the names' sorted order is the functions' order.
    image[ordinals + 2 * i] = static_cast<unsigned char>(i);
    image[ordinals + 2 * i + 1] = static_cast<unsigned char>(i >> 8);
    std::memcpy(&image[text], names[i].c_str(), names[i].size() + 1);
    text += names[i].size() + 1;
  }
  // The export entry of the data directory, 96 bytes into the optional header: where the directory
  // starts and how long it is, names included.
  put32(0x58 + 96, static_cast<std::uint32_t>(exports));
  put32(0x58 + 100, static_cast<std::uint32_t>(text - exports));
  uc_mem_write(uc_, kProgram, image.data(), image.size());
  return true;
}

// Steps in order: checks the headers, maps memory, copies headers and sections, reads exports,
// points imports at stubs, builds the program image for the delay-loaded names, then hooks the
// stubs. Nothing is relocated: the image runs at its preferred base.
bool Machine::Load(const std::string &path, std::string &error) {
  std::vector<unsigned char> file;
  if (!ReadAll(path, file)) {
    error = path + ": cannot be read: " + std::strerror(errno);
    return false;
  }
  const std::size_t pe = PeHeader(file);
  // 0x14C is the machine IMAGE_FILE_MACHINE_I386 names, and 0x10B the 32-bit magic.
  if (!pe || Get16(file, pe + 4) != 0x14C || Get16(file, pe + 24) != 0x10B) {
    error = path + ": not a 32-bit x86 Windows DLL";
    return false;
  }
  // The section table follows the optional header, whose size the file header gives 20 bytes past
  // the signature.
  const std::size_t optional = pe + 24, sections = optional + Get16(file, pe + 20);
  base_ = Get32(file, optional + 28);
  // The image's size is rounded up to whole 4 KiB pages: 0x5432 maps 0x6000 bytes.
  const std::uint32_t size = (Get32(file, optional + 56) + 0xFFF) & ~0xFFFu;
  // A preferred base that overlaps the stack, heap, program or stub regions makes its map fail,
  // reported as not fitting.
  if (uc_open(UC_ARCH_X86, UC_MODE_32, &uc_) != UC_ERR_OK || uc_mem_map(uc_, base_, size, UC_PROT_ALL) != UC_ERR_OK ||
      uc_mem_map(uc_, kStack, kStackSize, UC_PROT_ALL) != UC_ERR_OK ||
      uc_mem_map(uc_, kHeap, kHeapSize, UC_PROT_ALL) != UC_ERR_OK ||
      uc_mem_map(uc_, kProgram, kProgramSize, UC_PROT_ALL) != UC_ERR_OK ||
      uc_mem_map(uc_, kStubs, kStubsSize + kMiscSize, UC_PROT_ALL) != UC_ERR_OK) {
    error = path + ": its image does not fit the emulated machine's memory";
    return false;
  }
  const unsigned char halt = 0xF4;
  uc_mem_write(uc_, kSentinel, &halt, 1);
  // The headers are copied, as far as the file has them, so the image's tables can be read at
  // their relative addresses.
  uc_mem_write(uc_, base_, file.data(), std::min<std::size_t>(Get32(file, optional + 60), file.size()));
  for (std::uint16_t s = 0; s < Get16(file, pe + 6); ++s) {
    const std::size_t at = sections + 40 * s;
    const std::uint32_t address = Get32(file, at + 12), raw = Get32(file, at + 16), from = Get32(file, at + 20);
    // Each section's raw bytes must lie within the file and within the mapped image.
    if (from + static_cast<std::size_t>(raw) > file.size() || address + raw > size) {
      error = path + ": a section lies outside the file or the image";
      return false;
    }
    uc_mem_write(uc_, base_ + address, &file[from], raw);
  }
  entry_ = Get32(file, optional + 16) ? base_ + Get32(file, optional + 16) : 0;
  const std::size_t directories = optional + 96;
  // The image is read back from emulated memory so that every table below is read by relative
  // address, as it lies once mapped.
  std::vector<unsigned char> image(size);
  uc_mem_read(uc_, base_, image.data(), image.size());

  // Exports by name.
  if (const std::uint32_t at = Get32(image, directories)) {
    const std::uint32_t count = Get32(image, at + 24), functions = Get32(image, at + 28);
    const std::uint32_t names = Get32(image, at + 32), ordinals = Get32(image, at + 36);
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint32_t name = Get32(image, names + 4 * i);
      std::string text;
      for (std::size_t c = name; c < image.size() && image[c]; ++c) text += static_cast<char>(image[c]);
      // The i-th name's ordinal indexes the function array, giving each name its absolute address.
      exports_[text] = base_ + Get32(image, functions + 4 * Get16(image, ordinals + 2 * i));
    }
  }
  // Imports, by name, onto stubs.
  for (std::uint32_t at = Get32(image, directories + 8); at && Get32(image, at + 12); at += 20) {
    // Names come from the lookup table, or from the slots themselves when there is none.
    const std::uint32_t lookup = Get32(image, at) ? Get32(image, at) : Get32(image, at + 16);
    const std::uint32_t slots = Get32(image, at + 16);
    for (std::uint32_t k = 0; Get32(image, lookup + 4 * k); ++k) {
      const std::uint32_t entry = Get32(image, lookup + 4 * k);
      // A set top bit marks an import by ordinal, which this loader does not bind.
      if (entry & 0x80000000) {
        error = path + ": an import by ordinal";
        return false;
      }
      std::string name;
      // The name starts after the 2-byte hint.
      for (std::size_t c = entry + 2; c < image.size() && image[c]; ++c) name += static_cast<char>(image[c]);
      const std::uint32_t stub = AddStub(name, error);
      if (!stub) {
        error = path + ": " + error;
        return false;
      }
      // The slot is written in emulated memory; the copy read back above keeps the name entries.
      Write32(base_ + slots + 4 * k, stub);
    }
  }
  // The delay-loaded ones are the DLL's to bind, from the host program.
  std::vector<std::string> delayed;
  // Delay-load descriptors come from the data directory's fourteenth entry, 32 bytes each; a zero
  // name, 4 bytes in, ends the list, and the names' table sits 16 bytes in.
  for (std::uint32_t at = Get32(image, directories + 13 * 8); at && Get32(image, at + 4); at += 32)
    for (std::uint32_t k = 0, names = Get32(image, at + 16); Get32(image, names + 4 * k); ++k) {
      std::string name;
      for (std::size_t c = Get32(image, names + 4 * k) + 2; c < image.size() && image[c]; ++c)
        name += static_cast<char>(image[c]);
      delayed.push_back(name);
    }
  // Sorted, so the program image's export names are in order.
  std::sort(delayed.begin(), delayed.end());
  if (!MakeProgram(delayed, error)) {
    error = path + ": " + error;
    return false;
  }
  // Only stub addresses run OnStub; the rest of the DLL's code runs without a hook.
  uc_hook_add(uc_, &hook_, UC_HOOK_CODE, reinterpret_cast<void *>(&OnStub), nullptr, kStubs, kStubs + kStubsSize - 1);
  return true;
}

// Frames start 64 bytes below the stack's top, or 64 bytes below the running ESP for a call made
// while another is under way, so an outer frame is not overwritten.
std::uint32_t Machine::Call(const char *what, std::uint32_t address, Convention convention,
                            std::initializer_list<std::uint32_t> arguments, std::uint32_t self) {
  std::uint32_t sp = 0;
  if (depth_ == 0) {
    sp = kStack + kStackSize - 64;
  } else {
    uc_reg_read(uc_, UC_X86_REG_ESP, &sp);
    sp -= 64;
  }
  const std::uint32_t top = sp;
  // Pushed last first, so the first argument lies just above the return address.
  for (auto a = std::rbegin(arguments); a != std::rend(arguments); ++a) Write32(sp -= 4, *a);
  // The callee returns to the sentinel, where emulation stops.
  Write32(sp -= 4, kSentinel);
  // The callee-saved registers, each with a value of its own to find again.
  const int kept[] = {UC_X86_REG_EBX, UC_X86_REG_ESI, UC_X86_REG_EDI, UC_X86_REG_EBP};
  const char *keptNames[] = {"EBX", "ESI", "EDI", "EBP"};
  std::uint32_t before[4];
  for (int r = 0; r < 4; ++r) {
    // A value of its own for each register and depth: at depth 0, EBX gets 0x0B0B0000 and ESI
    // 0x0B0B1111.
    before[r] = 0x0B0B0000u + static_cast<std::uint32_t>(r) * 0x1111u + static_cast<std::uint32_t>(depth_);
    uc_reg_write(uc_, kept[r], &before[r]);
  }
  uc_reg_write(uc_, UC_X86_REG_ESP, &sp);
  uc_reg_write(uc_, UC_X86_REG_ECX, &self);
  ++depth_;
  // Runs until execution reaches the sentinel, with no timeout and no instruction count.
  const uc_err failed = uc_emu_start(uc_, address, kSentinel, 0, 0);
  --depth_;
  char fault[160];
  if (failed != UC_ERR_OK) {
    std::uint32_t eip = 0;
    uc_reg_read(uc_, UC_X86_REG_EIP, &eip);
    std::snprintf(fault, sizeof fault, "%s at 0x%08X in %s", uc_strerror(failed), eip, what);
    posix::Fault(fault);
  }
  std::uint32_t esp = 0, result = 0;
  uc_reg_read(uc_, UC_X86_REG_ESP, &esp);
  uc_reg_read(uc_, UC_X86_REG_EAX, &result);
  // After the return, ESP is compared with where it stood when only the arguments were on the
  // stack: a stdcall callee with 3 arguments leaves ESP at `top`, popping 12, as owed; a cdecl one
  // leaves it 12 below, popping 0.
  const std::uint32_t popped = esp - (top - 4 * static_cast<std::uint32_t>(arguments.size()));
  const std::uint32_t owed = convention == Convention::Cdecl ? 0 : 4 * static_cast<std::uint32_t>(arguments.size());
  if (popped != owed) {
    std::snprintf(fault, sizeof fault, "%s returned popping %d bytes of arguments; its convention, %s, pops %u", what,
                  static_cast<int>(popped),
                  convention == Convention::Cdecl     ? "cdecl"
                  : convention == Convention::Stdcall ? "stdcall"
                                                      : "thiscall",
                  owed);
    posix::Fault(fault);
  }
  // A callee-saved register that differs from its value before the call is reported by name.
  for (int r = 0; r < 4; ++r) {
    std::uint32_t after = 0;
    uc_reg_read(uc_, kept[r], &after);
    if (after != before[r]) {
      std::snprintf(fault, sizeof fault, "%s returned with %s changed, which its convention keeps", what, keptNames[r]);
      posix::Fault(fault);
    }
  }
  return result;
}

// Native entries for the DLL's exports and mode handlers, calling it on the
// emulated CPU.
BOOL WINAPI EntryThunk(HINSTANCE, DWORD reason, LPVOID reserved) {
  // A native pointer does not fit a 32-bit argument, so `reserved` reaches the DLL only as 1 or 0,
  // and the DLL's own base is its module handle.
  return static_cast<BOOL>(machine->Call("the entry point", machine->Entry(), Convention::Stdcall,
                                         {machine->Base(), reason, reserved ? 1u : 0u}));
}
void InitThunk(HINSTANCE) {
  // EmulatedDll::Export gives this thunk only when the DLL has the export.
  machine->Call("opcDLLInit", machine->Export("opcDLLInit"), Convention::Cdecl, {machine->Base()});
}
void ExitThunk(HINSTANCE) {
  machine->Call("opcDLLExit", machine->Export("opcDLLExit"), Convention::Cdecl, {machine->Base()});
}
int VersionThunk() {
  return static_cast<int>(
      machine->Call("GetModuleVersion", machine->Export("GetModuleVersion"), Convention::Cdecl, {}));
}

template <std::size_t I>
std::intptr_t Handler(UINT message, UINT display, UINT sizeWord, std::intptr_t vessel) {
  // The handler at position I, called with the vessel cut to 32 bits.
  return static_cast<std::intptr_t>(
      machine->Call("the mode's handler", machine->handlers[I], Convention::Cdecl,
                    {message, display, sizeWord, static_cast<std::uint32_t>(static_cast<std::uintptr_t>(vessel))}));
}

std::uint32_t Address(const MFD *object) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(object));
}

// The display objects' virtual operations, in the Microsoft table's slots.
const ObjectCalls &EmulatedCalls() {
  // Each entry calls the Microsoft table slot of its operation on the object's emulated address.
  static constexpr ObjectCalls calls = {
      [](MFD *object) { machine->Virtual("the destructor", Address(object), 0, {1}); },
      [](MFD *object, HDC surface) { machine->Virtual("Repaint", Address(object), 1, {machine->HandleOf(surface)}); },
      [](MFD *object, unsigned long key) {
        // Only AL holds a returned bool; the rest of EAX is left unread.
        return (machine->Virtual("ConsumeKeyBuffered", Address(object), 2, {static_cast<std::uint32_t>(key)}) & 0xFF) !=
               0;
      },
      [](MFD *object, int bt, int event) {
        return (machine->Virtual("ConsumeButton", Address(object), 4,
                                 {static_cast<std::uint32_t>(bt), static_cast<std::uint32_t>(event)}) &
                0xFF) != 0;
      },
      [](MFD *object, int bt) -> const char * {
        return machine->Keep(machine->Virtual("ButtonLabel", Address(object), 5, {static_cast<std::uint32_t>(bt)}));
      },
      [](MFD *object, const MFDBUTTONMENU **menu) {
        // A null `menu` asks only for the count.
        if (!menu) return static_cast<int>(machine->Virtual("ButtonMenu", Address(object), 6, {0}));
        // The DLL writes its table's address into kScratch + 8, zeroed first so that no table
        // reads as null.
        machine->Write32(kScratch + 8, 0);
        const int count = static_cast<int>(machine->Virtual("ButtonMenu", Address(object), 6, {kScratch + 8}));
        // The table, 9-byte entries of 32-bit pointers, read into the host's own.
        static std::vector<MFDBUTTONMENU> table;
        table.clear();
        const std::uint32_t at = machine->Read32(kScratch + 8);
        // Entries are 9 bytes apart: a pointer at 0, a pointer at 4 and the shortcut's byte at 8;
        // at most 256 are read.
        for (int i = 0; at && i < count && i < 256; ++i) {
          const std::uint32_t entry = at + 9 * static_cast<std::uint32_t>(i);
          char shortcut = 0;
          const std::uint32_t shortcutAt = entry + 8;
          // The low byte of a 32-bit read at the entry's ninth byte.
          shortcut = static_cast<char>(machine->Read32(shortcutAt) & 0xFF);
          table.push_back(MFDBUTTONMENU{machine->Keep(machine->Read32(entry)),
                                        machine->Keep(machine->Read32(entry + 4)), shortcut});
        }
        *menu = at ? table.data() : nullptr;
        return count;
      },
      [](const MFD *object) {
        // The emulated object's host part, 4 bytes past its table pointer, is laid out as a native
        // object's would be, past a native pointer, for SpoiltHostByte.
        unsigned char copy[sizeof(void *) + base::kHostPart] = {};
        for (int i = 0; i < base::kHostPart; i += 4) {
          const std::uint32_t word = machine->Read32(Address(object) + 4 + static_cast<std::uint32_t>(i));
          std::memcpy(copy + sizeof(void *) + i, &word, 4);
        }
        return base::SpoiltHostByte(copy);
      },
  };
  return calls;
}

class EmulatedDll : public Library {
 public:
  explicit EmulatedDll(std::unique_ptr<Machine> m) : machine_(std::move(m)) {}
  // The DLL's base address serves as its module handle.
  HINSTANCE Handle() const override {
    return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(machine_->Base()));
  }
  void *Export(const char *name) const override {
    if (!name) return nullptr;
    const std::string wanted = name;
    // Only four names are handed out: DllMain when the image has an entry point, and the three
    // others when the DLL exports them.
    if (wanted == "DllMain") return machine_->Entry() ? reinterpret_cast<void *>(&EntryThunk) : nullptr;
    if (!machine_->Export(wanted)) return nullptr;
    if (wanted == "opcDLLInit") return reinterpret_cast<void *>(&InitThunk);
    if (wanted == "opcDLLExit") return reinterpret_cast<void *>(&ExitThunk);
    if (wanted == "GetModuleVersion") return reinterpret_cast<void *>(&VersionThunk);
    return nullptr;
  }
  const ObjectCalls &Calls() const override { return EmulatedCalls(); }

 private:
  std::unique_ptr<Machine> machine_;
};

MFDMSGPROC HandlerThunk(std::size_t index) {
  // Four thunks, so four mode handlers at most.
  static constexpr MFDMSGPROC thunks[] = {&Handler<0>, &Handler<1>, &Handler<2>, &Handler<3>};
  return index < std::size(thunks) ? thunks[index] : nullptr;
}

}  // namespace

// Judges from at most the first 4096 bytes; an unreadable file reads as empty and is no DLL.
bool IsWin32Dll(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> head(4096);
  in.read(reinterpret_cast<char *>(head.data()), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  const std::size_t pe = PeHeader(head);
  return pe && Get16(head, pe + 4) == 0x14C && (Get16(head, pe + 22) & 0x2000);
}

std::unique_ptr<Library> OpenEmulatedDll(const std::string &path, std::string &error) {
  // One Machine at a time, as the stub hook and thunks reach it through `machine`.
  if (machine) {
    error = path + ": another emulated DLL is open";
    return nullptr;
  }
  auto m = std::make_unique<Machine>();
  // Set before Load because stubs made during Load capture `this`; when Load fails, the Machine's
  // destructor clears it again.
  machine = m.get();
  if (!m->Load(path, error)) return nullptr;
  return std::make_unique<EmulatedDll>(std::move(m));
}

}  // namespace standin::x86

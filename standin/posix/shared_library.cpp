#include "standin/posix/shared_library.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace standin::posix {
namespace {

class SharedLibrary : public Library {
 public:
  explicit SharedLibrary(void *library) : library_(library) {}
  ~SharedLibrary() override { dlclose(library_); }
  SharedLibrary(const SharedLibrary &) = delete;
  SharedLibrary &operator=(const SharedLibrary &) = delete;

  HINSTANCE Handle() const override { return reinterpret_cast<HINSTANCE>(library_); }

  void *Export(const char *name) const override {
    if (!name) return nullptr;
    dlerror();
    void *symbol = dlsym(library_, name);
    if (!symbol) return nullptr;
    // dlsym also searches the library's dependencies: keep only what lies in
    // the library itself, known by the base address of its dynamic section.
    link_map *map = nullptr;
    Dl_info inLibrary{}, inSymbol{};
    if (dlinfo(library_, RTLD_DI_LINKMAP, &map) != 0 || !map || !dladdr(map->l_ld, &inLibrary) ||
        !dladdr(symbol, &inSymbol) || inLibrary.dli_fbase != inSymbol.dli_fbase)
      return nullptr;
    return symbol;
  }

 private:
  void *library_;
};

// The machine this program runs on, as its own ELF header says.
Elf64_Half OwnMachine() {
  Elf64_Ehdr own{};
  if (std::FILE *self = std::fopen("/proc/self/exe", "rb")) {
    if (std::fread(&own, sizeof own, 1, self) != 1) own = {};
    std::fclose(self);
  }
  return own.e_machine;
}

// A processor by its ELF machine number, named where it is a common one.
std::string Machine(Elf64_Half machine) {
  static const struct {
    Elf64_Half number;
    const char *name;
  } names[] = {{EM_386, "i386"},     {EM_X86_64, "x86-64"},    {EM_ARM, "ARM"},    {EM_AARCH64, "AArch64"},
               {EM_RISCV, "RISC-V"}, {EM_PPC64, "PowerPC 64"}, {EM_S390, "S/390"}, {EM_MIPS, "MIPS"}};
  std::string said = "machine " + std::to_string(machine);
  for (const auto &known : names)
    if (known.number == machine) said = std::string(known.name) + ", " + said;
  return said;
}

// The ELF headers' objections, before the dynamic loader maps the file: one
// cut short would be mapped past its end, and the first touch there kill
// the program.
std::string ElfProblem(const std::string &path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return std::strerror(errno);
  Elf64_Ehdr header{};
  const std::size_t read = std::fread(&header, 1, sizeof header, file.get());
  if (read < EI_NIDENT || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return "not a shared library";
  // e_type and e_machine stand at the same place in both word sizes' headers.
  if (header.e_ident[EI_CLASS] == ELFCLASS32 && read >= sizeof(Elf32_Ehdr))
    return "a 32-bit library (" + Machine(header.e_machine) + "); this host is " + std::to_string(sizeof(void *) * 8) +
           "-bit";
  if (header.e_ident[EI_CLASS] != ELFCLASS64 || read < sizeof header) return "a library for another word size";
  if (header.e_type != ET_DYN) return "not a shared library";
  static const Elf64_Half own = OwnMachine();
  if (own != 0 && header.e_machine != own) return "a library for another processor (" + Machine(header.e_machine) + ")";
  struct stat info {};
  if (fstat(fileno(file.get()), &info) != 0) return {};
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (header.e_phoff > size || std::uint64_t{header.e_phnum} * sizeof(Elf64_Phdr) > size - header.e_phoff)
    return "cut short";
  for (Elf64_Half i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment{};
    if (std::fseek(file.get(), static_cast<long>(header.e_phoff + i * sizeof segment), SEEK_SET) != 0 ||
        std::fread(&segment, sizeof segment, 1, file.get()) != 1)
      return "cut short";
    if (segment.p_type == PT_LOAD && (segment.p_offset > size || segment.p_filesz > size - segment.p_offset))
      return "cut short (" + std::to_string(size) + " bytes, and its contents reach byte " +
             std::to_string(segment.p_offset + segment.p_filesz) + ")";
  }
  return {};
}

}  // namespace

std::string SharedLibraryProblem(const std::string &path) {
  const std::string problem = ElfProblem(path);
  return problem.empty() ? problem : path + ": " + problem;
}

std::unique_ptr<Library> OpenSharedLibrary(const std::string &path, std::string &error) {
  if (std::string problem = SharedLibraryProblem(path); !problem.empty()) {
    error = std::move(problem);
    return nullptr;
  }
  // A path without a slash would be searched for on the library path; the
  // host loads the file it is given.
  const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  void *library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char *why = dlerror();
    error = why ? why : path + ": cannot be loaded";
    return nullptr;
  }
  return std::make_unique<SharedLibrary>(library);
}

}  // namespace standin::posix

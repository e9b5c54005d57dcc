// The POSIX platform's table: display modules as shared libraries (and 32-bit
// Windows DLLs on the emulated CPU where it is built), crashes and hung calls
// survived, pictures by the pixel surface with FreeType text, PNG and GIF.
#include "standin/platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

#include "standin/images/gif_writer.h"
#include "standin/images/png_writer.h"
#include "standin/posix/crash_guard.h"
#include "standin/posix/shared_library.h"
#include "standin/raster/freetype_font.h"
#include "standin/raster/renderer.h"
#ifdef VELBRIK_EMULATED_X86
#include "standin/x86/emulated_dll.h"
#endif

namespace standin {
namespace {

// A 32-bit Windows DLL runs on the emulated CPU; anything else is a shared library.
std::unique_ptr<Library> OpenModule(const std::string &path, std::string &error) {
#ifdef VELBRIK_EMULATED_X86
  if (x86::IsWin32Dll(path)) return x86::OpenEmulatedDll(path, error);
#endif
  return posix::OpenSharedLibrary(path, error);
}

// A DLL is checked as the emulator opens it; a shared library by its ELF headers.
std::string ModuleProblem(const std::string &path) {
#ifdef VELBRIK_EMULATED_X86
  if (x86::IsWin32Dll(path)) return {};
#endif
  return posix::SharedLibraryProblem(path);
}

std::unique_ptr<CallGuard> MakeCallGuard(const GuardSettings &settings) {
  return std::make_unique<posix::CrashGuard>(settings);
}

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

std::string BesideProgram(const std::string &name) {
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return name;
  const std::string path(self, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/') + 1) + name;
}

std::int64_t FreeSpace(const std::string &folder) {
  struct statvfs disk {};
  if (statvfs(folder.c_str(), &disk) != 0) return -1;
  return static_cast<std::int64_t>(disk.f_bavail) * static_cast<std::int64_t>(disk.f_frsize);
}

unsigned FileCreationMask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

std::FILE *KeepStandardOutput() {
  std::fflush(stdout);
  const int kept = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  std::FILE *stream = kept < 0 ? nullptr : fdopen(kept, "wb");
  if (!stream) {
    if (kept >= 0) close(kept);
    return nullptr;
  }
  if (dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    std::fclose(stream);
    return nullptr;
  }
  return stream;
}

std::unique_ptr<standin::Renderer> MakeRenderer(std::string &error) {
  auto font = LoadDefaultFont(error);
  return font ? standin::MakeRasterRenderer(std::move(font)) : nullptr;
}

std::unique_ptr<Animation> MakeGif(std::FILE *out) { return std::make_unique<GifWriter>(out); }

}  // namespace

const Platform &ThePlatform() {
  static const Platform platform{.openModule = OpenModule,
                                 .moduleProblem = ModuleProblem,
                                 .makeCallGuard = MakeCallGuard,
                                 .standardErrorIsTerminal = StandardErrorIsTerminal,
                                 .besideProgram = BesideProgram,
                                 .freeSpace = FreeSpace,
                                 .fileCreationMask = FileCreationMask,
                                 .keepStandardOutput = KeepStandardOutput,
                                 .loadFont = LoadDefaultFont,
                                 .makeRenderer = MakeRenderer,
                                 .writePng = WritePng,
                                 .makeGif = MakeGif};
  return platform;
}

}  // namespace standin

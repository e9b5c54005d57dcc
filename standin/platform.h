// The one table a platform gives the programs: standin/posix/, standin/win32/
// and standin/web/ each fill it in, and a build links one of them. A feature a
// platform lacks is a null entry, with the reason beside it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "standin/core/call_guard.h"
#include "standin/core/module.h"
#include "standin/images/animation.h"
#include "standin/images/image.h"
#include "standin/raster/font.h"
#include "standin/renderer.h"

namespace standin {

struct Platform {
  // How a display module is opened: a shared library, a Windows DLL, or the
  // module linked into the program.
  LibraryOpener openModule = nullptr;
  // What keeps the file at a path from opening as a module here, read without
  // running any of it, so that a program can refuse it before it writes
  // anything; empty when nothing does. Null where only opening it can tell.
  std::string (*moduleProblem)(const std::string &path) = nullptr;
  // The guard for calls into the module, as `settings` ask where the
  // platform can (a timeout and interruptions are the POSIX guard's); null
  // where calls cannot be guarded.
  std::unique_ptr<CallGuard> (*makeCallGuard)(const GuardSettings &settings) = nullptr;
  // Whether a progress bar can be drawn on standard error.
  bool (*standardErrorIsTerminal)() = nullptr;
  // The path of `name` in the folder of the running program; `name` alone if
  // the program's own path cannot be read.
  std::string (*besideProgram)(const std::string &name) = nullptr;
  // The bytes free to the program on the disk that holds `folder`; -1 when
  // that cannot be read. Null where the platform cannot tell.
  std::int64_t (*freeSpace)(const std::string &folder) = nullptr;
  // The permission bits a new file is created without (the process's umask);
  // null where files have none.
  unsigned (*fileCreationMask)() = nullptr;
  // Standard output kept for the program's own output (a trace written there),
  // with whatever else writes to it from now on (a module's printf) sent to
  // standard error; null, or a null result, where the two stay one.
  std::FILE *(*keepStandardOutput)() = nullptr;
  // The pixel surface's text font; null with `error` when there is none.
  // A null entry where nothing draws by it.
  std::shared_ptr<Font> (*loadFont)(std::string &error) = nullptr;
  // What draws a display's repaints into pictures; null with `error` when
  // there is nothing to draw text with.
  std::unique_ptr<standin::Renderer> (*makeRenderer)(std::string &error) = nullptr;
  // Writes `image` as a PNG file; null where pictures are not written.
  bool (*writePng)(std::FILE *out, const Image &image, std::string &error) = nullptr;
  // An animated GIF written to `out`, which stays open; null where GIFs are
  // not written.
  std::unique_ptr<Animation> (*makeGif)(std::FILE *out) = nullptr;
  // Why there are no PNGs, or no GIFs, when the entry is null.
  const char *whyNoPng = "";
  const char *whyNoGif = "";
};

// The platform this program is built for.
const Platform &ThePlatform();

}  // namespace standin

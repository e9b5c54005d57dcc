// The browser's and node's table: no library loader, so the module is linked
// into the program, whatever path a program names it by; no way back from a
// fault in a call (WebAssembly traps end the program); pictures drawn by the
// pixel surface with the glyphs built in, and written by none (the build has
// no PNG or GIF library); and node, not the program's own file descriptors,
// which all look like terminals, knows what standard error is.
#include "standin/platform.h"

#include <emscripten/emscripten.h>

#include "standin/raster/renderer.h"
#include "standin/static/linked_module.h"
#include "standin/web/table_font.h"

namespace standin {
namespace {

// JavaScript inside, which the formatter does not know.
// clang-format off
EM_JS(int, NodeStandardErrorIsTerminal, (), { return typeof process === 'object' && process.stderr.isTTY ? 1 : 0; });
EM_JS(int, NodeUmask, (), { return typeof process === 'object' ? process.umask() : 18; });
// clang-format on

const char kTracesOnly[] = "this build traces only; pictures (--png, --gif) are made by the Linux velbrik-run";

bool StandardErrorIsTerminal() { return NodeStandardErrorIsTerminal() == 1; }

// The module is linked in: its path names nothing.
std::string BesideProgram(const std::string &name) { return name; }

// The C library's umask here is a stand-in that denies everything (files came
// out with mode 000); node knows the process's own.
unsigned FileCreationMask() { return static_cast<unsigned>(NodeUmask()); }

std::shared_ptr<Font> LoadTableFont(std::string &) { return TableFont(); }

std::unique_ptr<standin::Renderer> MakeRenderer(std::string &) { return standin::MakeRasterRenderer(TableFont()); }

}  // namespace

const Platform &ThePlatform() {
  static const Platform platform{.openModule = linked::OpenLinkedModule,
                                 .standardErrorIsTerminal = StandardErrorIsTerminal,
                                 .besideProgram = BesideProgram,
                                 .fileCreationMask = FileCreationMask,
                                 .loadFont = LoadTableFont,
                                 .makeRenderer = MakeRenderer,
                                 .whyNoPng = kTracesOnly,
                                 .whyNoGif = kTracesOnly};
  return platform;
}

}  // namespace standin

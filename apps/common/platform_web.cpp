// In the browser and under node: no library loader, so the module is linked
// into the program, whatever path a program names it by; no way back from a
// fault in a call (WebAssembly traps end the program); and node, not the
// program's own file descriptors, which all look like terminals, knows what
// standard error is.
#include <emscripten/emscripten.h>

#include "apps/common/platform.h"
#include "standin/static/linked_module.h"

namespace {

// JavaScript inside, which the formatter does not know.
// clang-format off
EM_JS(int, NodeStandardErrorIsTerminal, (), { return typeof process === 'object' && process.stderr.isTTY ? 1 : 0; });
EM_JS(int, NodeUmask, (), { return typeof process === 'object' ? process.umask() : 18; });
// clang-format on

}  // namespace

namespace apps {

standin::LibraryOpener ModuleOpener() { return standin::linked::OpenLinkedModule; }

std::string ModuleProblem(const std::string &) { return {}; }  // the module is the program's own

std::unique_ptr<standin::CallGuard> MakeCallGuard(void (*)(), double) { return nullptr; }

bool StandardErrorIsTerminal() { return NodeStandardErrorIsTerminal() == 1; }

// The C library's umask here is a stand-in that denies everything (files came
// out with mode 000); node knows the process's own.
unsigned FileCreationMask() { return static_cast<unsigned>(NodeUmask()); }

}  // namespace apps

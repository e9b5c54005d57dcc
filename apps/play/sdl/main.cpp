// velbrik-play: the stand-in host as a desktop program. Loads a display module
// and shows one or two cockpit displays in a window, repainted at a fixed
// rate, with the mouse, Shift+keys and button clicks going to the module as
// the host sends them; an event script can drive it instead, frame by frame.
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "apps/autopilot/cockpit_hints.h"
#include "apps/autopilot/game.h"
#include "apps/common/options.h"
#include "apps/common/plugin_path.h"
#include "apps/common/same_file.h"
#include "apps/play/cockpit.h"
#include "apps/play/event_script.h"
#include "apps/play/layout.h"
#include "apps/play/options.h"
#include "apps/play/picture.h"
#include "apps/play/sdl/player.h"
#include "apps/play/sdl/window.h"
#include "standin/core/host.h"
#include "standin/core/trace.h"
#include "standin/output_file.h"
#include "standin/platform.h"
#include "standin/raster/font.h"

namespace {

int Fail(const std::string &message, int status) {
  std::fprintf(stderr, "velbrik-play: %s\n", message.c_str());
  return status;
}

int BadUsage(const std::string &message) {
  std::fprintf(stderr, "velbrik-play: %s\nTry 'velbrik-play --help' for more information.\n", message.c_str());
  return 2;
}

// What the program is doing, for the message should memory run out.
std::string doing = "starting";

int Run(int argc, char **argv) {
  using namespace play;
  const ParsedOptions parsed = ParseOptions(apps::ArgumentsOf(argc, argv));
  if (!parsed.error.empty()) return BadUsage(parsed.error);
  if (parsed.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (parsed.version) {
    std::puts("velbrik-play " VELBRIK_VERSION);
    return 0;
  }
  const Options &options = parsed.options;
  if (autopilot::WiderThanItsField(options.width, options.height))
    std::fprintf(stderr, "velbrik-play: note: %dx%d %s\n", options.width, options.height, autopilot::kWideNote);

  // An output never overwrites an input, or another output.
  const apps::NamedPath inputs[] = {{"--script", options.script},
                                    {"--plugin", options.plugin.empty() ? apps::DefaultPlugin() : options.plugin}};
  const apps::NamedPath outputs[] = {
      {"--log", options.log}, {"--record", options.record}, {"--screenshot", options.screenshot}};
  if (const std::string same = apps::SameFile(inputs, outputs); !same.empty()) return Fail(same, 2);

  std::string error;
  std::vector<ScriptEvent> events;
  if (!options.script.empty()) {
    doing = "reading " + options.script;
    std::string text;
    if (!standin::ReadFile(options.script, text, error)) return Fail(error, 2);
    ScriptFault fault;
    if (!ParseEventScript(text, events, fault) || !CheckDisplays(events, options.displays, fault)) {
      const std::string name = options.script == "-" ? "<stdin>" : options.script;
      std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), fault.line, fault.message.c_str());
      return 2;
    }
    // Nor does a scripted screenshot (one path may take several, each over the last).
    const apps::NamedPath kept[] = {inputs[0], inputs[1], outputs[0], outputs[1]};
    for (const ScriptEvent &event : events)
      if (const auto *shot = std::get_if<Screenshot>(&event.action)) {
        const apps::NamedPath taken[] = {{"screenshot", shot->path}};
        if (const std::string same = apps::SameFile(kept, taken); !same.empty()) {
          const std::string name = options.script == "-" ? "<stdin>" : options.script;
          std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), event.line, same.c_str());
          return 2;
        }
      }
  }
  auto font = standin::ThePlatform().loadFont(error);
  if (!font) return Fail(error, 2);
  standin::Host::Instance().SetTextFit(autopilot::kTextFit);
  const Layout layout = MakeLayout(options.displays, options.width, options.height);

  const auto video = Video::Start(error);
  if (!video) return Fail("no graphical display (SDL: " + error + "); for headless use try velbrik-run", 1);
  std::string zoomNote;
  const auto window = Window::Open("Velbrik cockpit", layout.width, layout.height, options.zoom, error, &zoomNote);
  if (!window) return Fail("cannot open a window (SDL: " + error + ")", 1);
  if (!zoomNote.empty()) std::fprintf(stderr, "velbrik-play: note: %s\n", zoomNote.c_str());

  // A module that cannot be loaded is named before any output is made.
  const std::string plugin = options.plugin.empty() ? apps::DefaultPlugin() : options.plugin;
  const standin::Platform &platform = standin::ThePlatform();
  if (platform.moduleProblem)
    if (const std::string problem = platform.moduleProblem(plugin); !problem.empty()) return Fail(problem, 2);
  std::unique_ptr<standin::OutputFile> logFile, recordFile;
  std::unique_ptr<standin::StreamTrace> log, record;
  if (!options.log.empty()) {
    // Written as it goes, a frame at a time, so that it can be followed.
    logFile = standin::OutputFile::Open(options.log, error, standin::OutputFile::Writing::AsItGoes);
    if (!logFile) return Fail(error, 1);
    log = std::make_unique<standin::StreamTrace>(logFile->Stream());
  }
  if (!options.record.empty()) {
    recordFile = standin::OutputFile::Open(options.record, error);
    if (!recordFile) return Fail(error, 1);
    record = std::make_unique<standin::StreamTrace>(recordFile->Stream());
  }
  // An interruption that comes during a call that does not return ends it as
  // hung, so that a hung module cannot keep the program from ending.
  const auto guard = platform.makeCallGuard(
      {.cleanup = standin::RemoveTemporaries, .timeout = options.timeout, .interruptible = true});
  auto cockpit = Cockpit::Create(plugin, options.displays, options.width, options.height, font, log.get(), record.get(),
                                 autopilot::CockpitHints(), guard.get(), error);
  if (!cockpit) return Fail(error, 2);

  doing = "playing";
  const Fonts fonts{font->Glyphs(layout.textSize), font->Glyphs(PageFontSize(options.height))};
  Player player(options, std::move(events), *cockpit, *window, layout, fonts);
  if (logFile) player.FlushEachFrame(logFile->Stream());
  int status = player.Run();
  cockpit->Shutdown();  // every display's mode object deleted, then the module unloaded
  player.ReportWarnings();
  cockpit.reset();
  if (status == 0 && options.strict && player.Warned()) status = 1;
  if (logFile && !logFile->Commit(error)) return Fail(error, 1);
  if (recordFile && !recordFile->Commit(error)) return Fail(error, 1);
  // Ended by the interruption, as a program the signal ends is.
  const int interruption = status == 3 ? guard->Interruption() : 0;
  if (status == 3 && logFile)
    std::fprintf(stderr, "velbrik-play: the log up to the %s is in %s\n", interruption ? "hang" : "crash",
                 logFile->Path().c_str());
  if (interruption) status = 128 + interruption;
  return status;
}

}  // namespace

// Memory that runs out in the program's own work (in a call into the module
// it is the module's fault, caught there) ends it as bad input does, with
// what it began undone as the program unwinds.
int main(int argc, char **argv) {
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc &) {
    standin::RemoveTemporaries();
    std::fprintf(stderr, "velbrik-play: out of memory while %s\n", doing.c_str());
    return 2;
  }
}

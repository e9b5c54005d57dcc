// velbrik-run: the headless runner. Loads a display module into the stand-in
// host, drives it from a session script (or lets the autopilot play a game),
// and writes the call trace and, when asked, pictures of every repaint.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <new>
#include <optional>
#include <string>

#include "apps/autopilot/game.h"
#include "apps/common/options.h"
#include "apps/common/output_watch.h"
#include "apps/common/plugin_path.h"
#include "apps/common/progress.h"
#include "apps/common/same_file.h"
#include "apps/run/demo.h"
#include "apps/run/options.h"
#include "apps/run/picture_budget.h"
#include "apps/run/pictures.h"
#include "apps/run/script_file.h"
#include "standin/core/host.h"
#include "standin/core/script.h"
#include "standin/core/session.h"
#include "standin/core/words.h"
#include "standin/images/gif_writer.h"
#include "standin/output_file.h"
#include "standin/platform.h"
#include "standin/renderer.h"

namespace {

int Fail(const std::string &message) {
  std::fprintf(stderr, "velbrik-run: %s\n", message.c_str());
  return 2;
}

// A fault on a script line, reported as compilers report one.
int ScriptFault(const std::string &script, const standin::ScriptError &error) {
  std::fprintf(stderr, "%s:%d: %s\n", script.c_str(), error.line, error.message.c_str());
  return 2;
}

// Wall and CPU time since the run began, for --stats.
class RunClock {
 public:
  void Report(std::int64_t repaints) const {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const double cpu = static_cast<double>(std::clock() - cpu_) / CLOCKS_PER_SEC;
    std::fprintf(stderr, "velbrik-run: %lld repaints in %.3f s, %.0f a second; CPU %.3f s\n",
                 static_cast<long long>(repaints), wall, wall > 0 ? static_cast<double>(repaints) / wall : 0.0, cpu);
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::clock_t cpu_ = std::clock();
};

int BadUsage(const std::string &message) {
  std::fprintf(stderr, "velbrik-run: %s (see velbrik-run --help)\n", message.c_str());
  return 2;
}

// Where the run is, for the message should memory run out.
struct Stage {
  const char *doing = "starting";
  std::string name;  // the script or output it is at
};
Stage stage;

// Out of memory in the host's own work (in a call into the module it is the
// module's fault, caught there): what was begun is removed and the program
// ends at once, tearing down nothing that might need memory again.
[[noreturn]] void OutOfMemory(int line = 0) {
  standin::RemoveTemporaries();
  std::fprintf(stderr, "velbrik-run: out of memory while %s%s%s", stage.doing, stage.name.empty() ? "" : " ",
               stage.name.c_str());
  if (line > 0) std::fprintf(stderr, ":%d", line);
  std::fputc('\n', stderr);
  std::fflush(nullptr);
  std::_Exit(2);
}

int Run(int argc, char **argv) {
  standin::Host::Instance().SetTextFit(autopilot::kTextFit);
  const apps::ParsedRunnerOptions parsed = apps::ParseRunnerOptions(apps::ArgumentsOf(argc, argv));
  if (!parsed.error.empty()) return BadUsage(parsed.error);
  if (parsed.help) {
    std::fputs(apps::kRunnerUsage, stdout);
    return 0;
  }
  if (parsed.version) {
    std::puts("velbrik-run " VELBRIK_VERSION);
    return 0;
  }
  const apps::RunnerOptions &options = parsed.options;
  const bool demo = options.demo, quiet = options.quiet, stats = options.stats, pictures = options.Pictures();
  const std::string &scriptPath = options.script, &tracePath = options.trace;
  const apps::DemoOptions &demoOptions = options.demoOptions;
  const apps::PictureOptions &pictureOptions = options.pictures;
  const standin::Platform &platform = standin::ThePlatform();
  if (!pictureOptions.gifPath.empty() && !platform.makeGif) return BadUsage(std::string("--gif: ") + platform.whyNoGif);
  if (!pictureOptions.gifPath.empty() && std::filesystem::is_directory(pictureOptions.gifPath))
    return BadUsage("--gif takes a file name, and '" + pictureOptions.gifPath + "' is a folder");
  const std::string pluginPath = options.plugin.empty() ? apps::DefaultPlugin() : options.plugin;
  // An output never overwrites an input, or another output.
  const apps::NamedPath inputs[] = {{"--script", scriptPath}, {"--plugin", pluginPath}};
  const apps::NamedPath outputs[] = {
      {"--trace", tracePath}, {"--gif", pictureOptions.gifPath}, {"--png", pictureOptions.pngDir}};
  if (const std::string same = apps::SameFile(inputs, outputs); !same.empty()) return Fail(same);
  if (demo && autopilot::WiderThanItsField(demoOptions.width, demoOptions.height))
    std::fprintf(stderr, "velbrik-run: note: %dx%d %s\n", demoOptions.width, demoOptions.height, autopilot::kWideNote);

  std::string error;
  // A file that is no module is refused before any output is begun; it is
  // opened once, when the session loads it, with every call guarded.
  if (platform.moduleProblem)
    if (const std::string problem = platform.moduleProblem(pluginPath); !problem.empty()) return Fail(problem);
  std::vector<standin::Command> commands;
  std::string scriptName = "demo";
  std::int64_t totalFrames = demoOptions.maxFrames;
  // The pictures' memory, counted as displays open; the demo's one display is known now.
  std::optional<apps::PictureBudget> budget;
  if (pictures || quiet) budget.emplace(pictures ? &pictureOptions : nullptr);
  if (budget && demo)
    if (const std::string over = apps::PictureBudget(*budget).Open(demoOptions.width, demoOptions.height);
        !over.empty())
      return Fail("--size " + std::to_string(demoOptions.width) + "x" + std::to_string(demoOptions.height) + ": " +
                  over);
  if (!demo) {
    scriptName = scriptPath == "-" ? "<stdin>" : scriptPath;
    stage = {"reading", scriptName};
    standin::ScriptError scriptError;
    if (!apps::ReadScript(scriptPath, commands, scriptError, error))
      return error.empty() ? ScriptFault(scriptName, scriptError) : Fail(error);
    totalFrames = 0;
    for (const auto &command : commands)
      if (command.op == standin::Op::Repaint) totalFrames += command.a;
  }

  const auto readOnly = options.force ? standin::OutputFile::ReadOnly::Replaced : standin::OutputFile::ReadOnly::Kept;
  std::unique_ptr<standin::OutputFile> traceFile;
  std::unique_ptr<standin::StreamTrace> trace;
  if (!tracePath.empty()) {
    traceFile = standin::OutputFile::Open(tracePath, error, standin::OutputFile::Writing::Whole, readOnly);
    if (!traceFile) return Fail(error);
    trace = std::make_unique<standin::StreamTrace>(traceFile->Stream());
  }
  std::unique_ptr<apps::Pictures> pictureOutput;
  if (pictures) {
    pictureOutput = apps::Pictures::Create(pictureOptions, options.force, error);
    if (!pictureOutput) return Fail(error);
  }
  // A disk already under the margin stops the run before it begins.
  apps::OutputWatch watch(options.minFree);
  if (traceFile) watch.Watch(tracePath == "-" ? "standard output" : tracePath, *traceFile);
  if (pictureOutput) pictureOutput->Watch(watch);
  if (const std::string full = watch.Check(); !full.empty()) return Fail(full);
  std::unique_ptr<standin::Renderer> renderer;  // --quiet's: drawn, never written
  std::vector<std::unique_ptr<standin::DisplayPicture>> drawn;
  if (quiet) {
    renderer = platform.makeRenderer(error);
    if (!renderer) return Fail(error);
  }
  const RunClock clock;
  std::int64_t repaints = 0;
  int warnings = 0;

  {
    const auto guard = platform.makeCallGuard
                           ? platform.makeCallGuard({.cleanup = standin::RemoveTemporaries, .timeout = options.timeout})
                           : nullptr;
    standin::Session session(trace.get(), platform.openModule);
    session.Guard(guard.get());
    stage = {"running", scriptName};
    // Until the block ends, memory running out names the line under way.
    try {
      // Before any picture is made for a display, its memory is counted.
      if (budget)
        session.OnDisplayOpened([&](int, int width, int height, standin::Surface &) {
          const std::string over = budget->Open(width, height);
          return over.empty() ? over : "open " + std::to_string(width) + " " + std::to_string(height) + ": " + over;
        });
      if (pictureOutput) pictureOutput->Attach(session);
      if (renderer) {
        session.OnDisplayOpened([&](int, int width, int height, standin::Surface &surface) {
          std::string why;
          auto picture = renderer->Open(width, height, surface, why);
          if (picture) drawn.push_back(std::move(picture));
          return why;
        });
      }
      // After the repaint's pictures are written, the outputs can take more.
      session.OnRepainted([&](int) {
        ++repaints;
        return watch.Check();
      });
      session.OnWarning([&](int line, const std::string &warning) {
        ++warnings;
        if (line > 0)
          std::fprintf(stderr, "%s:%d: warning: %s\n", scriptName.c_str(), line, warning.c_str());
        else
          std::fprintf(stderr, "velbrik-run: %s: warning: %s\n", demo ? "demo" : pluginPath.c_str(), warning.c_str());
      });
      apps::Progress progress("velbrik-run", totalFrames);
      std::int64_t frames = 0;
      standin::ScriptError runError;
      bool ran;
      if (demo) {
        ran = session.Load(pluginPath, runError.message) &&
              apps::RunDemo(
                  session, demoOptions, [&](std::int64_t n) { progress.Update(n); }, runError);
      } else {
        session.OnRepainted([&](int) {
          progress.Update(++frames);
          return std::string();
        });
        ran = standin::RunScript(session, pluginPath, commands, runError);
      }
      if (ran) {
        // A crash in the unloading (a display's destructor, the module's exit)
        // is a crash like any other.
        session.Unload();
        if (session.Crashed()) ran = false, runError = {0, session.Crash()};
      }
      if (!ran && session.Crashed()) {
        // The developer's evidence: everything up to the crash is kept.
        session.Unload();
        if (runError.line > 0)
          ScriptFault(scriptName, runError);
        else
          Fail((demo ? std::string("demo") : pluginPath) + ": " + runError.message);
        if (pictureOutput && !pictureOutput->Commit(error)) return Fail(error);
        if (traceFile && !traceFile->Commit(error)) return Fail(error);
        if (traceFile && tracePath != "-")
          std::fprintf(stderr, "velbrik-run: the trace up to the crash is in %s\n", traceFile->Path().c_str());
        // What the module holds is past trusting after its crash: the outputs are
        // written, and nothing of it is torn down.
        std::fflush(nullptr);
        std::_Exit(3);
      }
      if (!ran) return runError.line == 0 ? Fail(runError.message) : ScriptFault(scriptName, runError);
    } catch (const std::bad_alloc &) {
      OutOfMemory(session.Line());
    }
  }
  stage = {"writing the outputs", ""};
  if (pictureOutput && !pictureOutput->Commit(error)) return Fail(error);
  if (traceFile && !traceFile->Commit(error)) return Fail(error);
  if (stats) clock.Report(repaints);
  return options.strict && warnings > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char **argv) {
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc &) {
    OutOfMemory();
  }
}

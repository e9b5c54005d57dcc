// velbrik-run's command line.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace apps {

struct DemoOptions {
  int width = 320;
  int height = 320;                // square, as the host's displays are
  std::int64_t maxFrames = 20000;  // a game that has not ended by then stops
  int finalFrames = 50;            // repaints kept after the game ends, to show how
  bool operator==(const DemoOptions &) const = default;
};

struct PictureOptions {
  std::string pngDir;   // a PNG per kept repaint, when set
  std::string gifPath;  // an animated GIF of the first display, when set
  int every = 1;        // keep every Nth repaint of a display
  int fps = 25;         // the GIF's frame rate
  int zoom = 1;         // whole-number scaling
  bool operator==(const PictureOptions &) const = default;
};

struct RunnerOptions {
  std::string script;  // the session script ('-': standard input), unless the demo runs
  bool demo = false;
  DemoOptions demoOptions;
  std::string trace;   // '-': standard output; empty: none
  std::string plugin;  // empty: the module beside the program
  PictureOptions pictures;
  double timeout = 10;                           // seconds a call into the module may take; 0: no limit
  std::int64_t minFree = std::int64_t{1} << 30;  // bytes the outputs leave free on their disks; 0: no limit
  bool force = false;                            // replace read-only outputs, write among another run's pictures
  bool quiet = false;                            // draw, write nothing
  bool stats = false;
  bool strict = false;  // a warning about the module fails the run
  bool Pictures() const { return !pictures.pngDir.empty() || !pictures.gifPath.empty(); }
  bool operator==(const RunnerOptions &) const = default;
};

struct ParsedRunnerOptions {
  RunnerOptions options;
  bool help = false;     // --help was asked for
  bool version = false;  // --version was asked for
  std::string error;     // a bad command line, said in one line; empty when good
};

// Parses the arguments after the program name, in the GNU style, and checks
// that the options given go together. The trace goes to standard output when
// nothing else is written.
ParsedRunnerOptions ParseRunnerOptions(std::span<const char *const> arguments);

extern const char kRunnerUsage[];

}  // namespace apps

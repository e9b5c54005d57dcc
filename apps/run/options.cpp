/*
 * Turns the argument list into RunnerOptions in two passes: ParseCommandLine splits the arguments
 * against kTable, then each use sets its field or fails on a bad value, and finally the options
 * are checked against one another. Every failure returns at once with a one-line message in error
 * and the options parsed so far; --help and --version return as soon as they are met, skipping the
 * remaining options and every cross-check.
 */
#include "apps/run/options.h"

#include <set>
#include <string_view>

#include "apps/common/options.h"
#include "apps/common/plugin_path.h"
#include "standin/core/words.h"

namespace apps {

// The ranges it gives for --every, --fps and --zoom are the ones ParseRunnerOptions enforces
// below.
const char kRunnerUsage[] =
    "Usage: velbrik-run (--script FILE | --demo) [OPTION]...\n"
    "Load a display module into the stand-in host, run a session script on it (or\n"
    "let the autopilot play a whole game), and write the call trace: every command,\n"
    "every call the module makes into the host and onto a surface, and every\n"
    "result, one JSON array per line. Pictures of the displays are rendered on\n"
    "request, in the same pass.\n"
    "\n"
    "  -s, --script FILE   session script to run ('-' for standard input)\n"
    "      --demo          play the built-in demo: the autopilot plays a game\n"
    "      --size WxH      the demo's display size (default 320x320)\n"
    "  -t, --trace OUT     where the call trace goes ('-' for standard output; the\n"
    "                      default, unless pictures are asked for)\n"
    "  -p, --plugin PATH   display module to load (default: the " VELBRIK_PLUGIN_FILE
    " beside\n"
    "                      this program)\n"
    "      --png DIR       write a PNG of every repaint into DIR\n"
    "                      (displayK-NNNNNN.png: display K, its Nth repaint)\n"
    "      --gif FILE      write an animated GIF of the first display's repaints\n"
    "      --every N       keep only every Nth repaint of a display (default 1)\n"
    "      --fps N         the GIF's frames per second, 1 to 100 (default 25)\n"
    "      --zoom N        scale pictures N times, 1 to 16 (default 1)\n"
    "  -f, --force         replace an output file that is read-only, and write\n"
    "                      --png's pictures among those of another run\n"
    "      --timeout SECONDS\n"
    "                      end a call into the module that has not returned\n"
    "                      after SECONDS as hung (default 10; 0: no limit)\n"
    "      --min-free SIZE\n"
    "                      stop the run (as a failure, its outputs removed)\n"
    "                      before a trace, GIF or PNG written to a disk leaves\n"
    "                      less than SIZE free there: bytes, or with K, M, G or\n"
    "                      T (default 1G; 0: no limit); devices, FIFOs and\n"
    "                      standard output are not limited\n"
    "  -q, --quiet         draw every repaint as for pictures but write nothing:\n"
    "                      no trace, no files (with --stats, to measure speed)\n"
    "      --stats         at the end, print the repaints, repaints a second and\n"
    "                      the CPU time on standard error\n"
    "      --strict        exit with status 1 when the module was warned about\n"
    "  -h, --help          show this help and exit\n"
    "      --version       show the version and exit\n"
    "\n"
    "Script commands, one a line ('#' starts a comment):\n"
    "  open W H [MODE]   open a W x H display in the module's first mode (or mode\n"
    "                    MODE, by its id); it becomes current\n"
    "  use K             make display K current\n"
    "  cursor X [Y]      set the mouse cursor's screen position\n"
    "  repaint [N]       repaint the current display N times (default 1)\n"
    "  key CODE          send a key (scan code) to the current display\n"
    "  button BT EVENT   send a button event to the current display\n"
    "  label BT          ask the current display for a button label\n"
    "  menu [null]       ask the current display for its button menu\n"
    "  version           ask the module for its version\n"
    "  message M         send message M to the mode's handler\n"
    "  close             delete the current display\n"
    "  end HOW           the last command: how the host ends the session; unload\n"
    "                    (as without it: displays deleted, module unloaded), exit\n"
    "                    (the process exits with the module loaded) or opcDLLExit\n"
    "                    (the host calls it, then unloads)\n"
    "\n"
    "A module's faults that the host survives (drawing on a handle that is no\n"
    "surface, or on a display's surface outside its repaint) are traced and warned\n"
    "about on standard error, once per kind and display, naming the script line.\n"
    "\n"
    "The pictures a run keeps in memory (each display's, and those made to be\n"
    "written, at their zoom) may take at most 1024 MB: an open past that is\n"
    "refused, naming its line (a demo's size, before it starts).\n"
    "\n"
    "Exit status: 0 on success; 1 with --strict when the module was warned about\n"
    "(the outputs are written); 2 on bad options, a bad script, a module that\n"
    "cannot be loaded, output that cannot be written, a disk under --min-free,\n"
    "pictures over the limit or too little memory (then no output file is left\n"
    "behind); 3 when the module crashed or hung: the trace and pictures up to\n"
    "the crash are written, and the message names the script line that was\n"
    "running.\n";

namespace {

// Each entry is a long name, a short letter (0 for none) and whether it takes a value; the loop
// below matches entries by the long name, so a short form such as -s arrives as "script".
constexpr Option kTable[] = {
    {"script", 's', true}, {"trace", 't', true}, {"plugin", 'p', true}, {"demo", 0, false},    {"size", 0, true},
    {"png", 0, true},      {"gif", 0, true},     {"every", 0, true},    {"fps", 0, true},      {"zoom", 0, true},
    {"quiet", 'q', false}, {"stats", 0, false},  {"help", 'h', false},  {"version", 0, false}, {"timeout", 0, true},
    {"force", 'f', false}, {"strict", 0, false}, {"min-free", 0, true},
};

}  // namespace

ParsedRunnerOptions ParseRunnerOptions(std::span<const char *const> arguments) {
  ParsedRunnerOptions parsed;
  RunnerOptions &o = parsed.options;
  const auto fail = [&](const std::string &message) {
    parsed.error = message;
    return parsed;
  };
  // Long names of every option seen, so the later checks can tell an option given at its default
  // value from one not given at all, such as --every 1 without pictures.
  std::set<std::string_view> given;
  const CommandLine line = ParseCommandLine(kTable, arguments);
  if (!line.error.empty()) return fail(line.error);
  for (const OptionUse &use : line.options) {
    const std::string_view name = use.option->name;
    const std::string value(use.value);
    given.insert(name);
    // An empty value for a path option is refused here, since an empty script, trace or picture
    // path means "not set" to the later checks and would silently switch the option off.
    if (value.empty() && (name == "script" || name == "trace" || name == "plugin" || name == "png" || name == "gif"))
      return fail("--" + std::string(name) + " takes a path, got ''");
    if (name == "script") {
      o.script = value;
    } else if (name == "trace") {
      o.trace = value;
    } else if (name == "plugin") {
      o.plugin = value;
    } else if (name == "demo") {
      o.demo = true;
    } else if (name == "size") {
      // Width and height each range from 0 to 65535, so a zero-sized demo display parses;
      // PictureBudget::Open then counts nothing for it.
      if (!ReadSize(value, 0, 65535, o.demoOptions.width, o.demoOptions.height))
        return fail("--size takes WxH, each 0 to 65535, got '" + value + "'");
    } else if (name == "png") {
      o.pictures.pngDir = value;
    } else if (name == "gif") {
      o.pictures.gifPath = value;
    } else if (name == "every") {
      if (!standin::ReadInteger(value, 1, 1000000, o.pictures.every))
        return fail("--every takes a number from 1 to 1000000, got '" + value + "'");
    } else if (name == "fps") {
      if (!standin::ReadInteger(value, 1, 100, o.pictures.fps))
        return fail("--fps takes a number from 1 to 100, got '" + value + "'");
    } else if (name == "zoom") {
      if (!standin::ReadInteger(value, 1, 16, o.pictures.zoom))
        return fail("--zoom takes a number from 1 to 16, got '" + value + "'");
    } else if (name == "timeout") {
      // Decimal, not integer: --timeout 0.5 is half a second.
      if (!standin::ReadDecimal(value, 0, 86400, o.timeout))
        return fail("--timeout takes seconds from 0 to 86400, got '" + value + "'");
    } else if (name == "force") {
      o.force = true;
    } else if (name == "min-free") {
      if (!ReadBytes(value, o.minFree))
        return fail("--min-free takes bytes, or a number with K, M, G or T, got '" + value + "'");
    } else if (name == "quiet") {
      o.quiet = true;
    } else if (name == "stats") {
      o.stats = true;
    } else if (name == "strict") {
      o.strict = true;
    } else if (name == "help") {
      // Returns before the cross-checks, so --help with conflicting options, or with options after
      // it, only prints the help; a bad value before it still fails.
      parsed.help = true;
      return parsed;
    } else if (name == "version") {
      parsed.version = true;
      return parsed;
    }
  }
  // Any bare argument fails, and only the first is named.
  if (!line.operands.empty()) return fail("unexpected argument '" + std::string(line.operands.front()) + "'");
  // True when both or neither are given: script "a" with --demo gives false == false, and no
  // script without --demo gives true == true; o.demo then picks the message that fits.
  if (o.script.empty() == !o.demo)
    return fail(o.demo ? "--script and --demo exclude each other" : "no script given (--script FILE, or --demo)");
  // Quiet mode only renders, so any option that would write output contradicts it; the trace check
  // sees only an explicit --trace, because the default "-" is filled in later.
  if (o.quiet && (o.Pictures() || !o.trace.empty()))
    return fail("--quiet writes nothing: it goes without --trace, --png and --gif");
  // Tests given rather than comparing with 320x320, so even --size 320x320 without --demo fails.
  if (given.contains("size") && !o.demo) return fail("--size is the demo's; a script opens its displays itself");
  // --every and --zoom apply to PNG and GIF output alike, so either output option satisfies them,
  // whereas --fps below needs the GIF itself.
  for (const char *option : {"every", "zoom"})
    if (given.contains(option) && !o.Pictures())
      return fail(std::string("--") + option + " is for pictures: add --png DIR or --gif FILE");
  if (given.contains("fps") && o.pictures.gifPath.empty()) return fail("--fps is the GIF's: add --gif FILE");
  // Only a trailing slash is caught here; an existing folder named without one is rejected in main
  // by asking the file system.
  if (o.pictures.gifPath.ends_with('/'))
    return fail("--gif takes a file name, and '" + o.pictures.gifPath + "' is a folder");
  // Reached only when every check passed; with nothing else to write, the trace defaults to
  // standard output, the one-character path "-".
  if (o.trace.empty() && !o.Pictures() && !o.quiet) o.trace.assign(1, '-');  // standard output
  return parsed;
}

}  // namespace apps

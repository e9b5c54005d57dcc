// velbrik-run's command line: what each option sets and the trace's default
// (the runner's end-to-end table holds the bad values and the options that do
// not go together, with what is left on disk).
#include "apps/run/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace apps {
namespace {

ParsedRunnerOptions Parse(std::vector<const char *> arguments) { return ParseRunnerOptions(arguments); }

TEST(RunnerOptions, EveryOptionAndTheTracesDefault) {
  RunnerOptions script;
  script.script = "s.session";
  script.trace = "-";  // nothing else written: the trace goes to standard output
  EXPECT_EQ(Parse({"-s", "s.session"}).options, script);

  RunnerOptions demo;
  demo.demo = true;
  demo.demoOptions.width = 64;
  demo.demoOptions.height = 0;
  demo.plugin = "M.so";
  demo.pictures = {"frames", "g.gif", 3, 10, 2};
  demo.minFree = 5 << 20;
  const ParsedRunnerOptions parsed = Parse({"--demo", "--size", "64x0", "-p", "M.so", "--png", "frames", "--gif",
                                            "g.gif", "--every", "3", "--fps", "10", "--zoom", "2", "--min-free", "5M"});
  EXPECT_TRUE(parsed.error.empty()) << parsed.error;
  EXPECT_EQ(parsed.options, demo) << "pictures and no trace asked for: no trace";

  RunnerOptions quiet = script;
  quiet.trace.clear();
  quiet.quiet = quiet.stats = quiet.strict = true;
  EXPECT_EQ(Parse({"--script=s.session", "-q", "--stats", "--strict"}).options, quiet);
  EXPECT_TRUE(Parse({"--demo", "-h"}).help);
}

}  // namespace
}  // namespace apps

// velbrik-run's command line: what each option sets, the trace's default, and
// the options that do not go together (the runner's end-to-end table holds
// the rest of the bad values, with what is left on disk).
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
  EXPECT_TRUE(Parse({"--version"}).version);
}

TEST(RunnerOptions, RefusesWhatDoesNotGoTogetherInOneLine) {
  const struct {
    std::vector<const char *> arguments;
    const char *error;
  } cases[] = {
      {{"-s", "s", "extra"}, "unexpected argument 'extra'"},
      {{"--demo", "-q", "-t", "t.jsonl"}, "--quiet writes nothing: it goes without --trace, --png and --gif"},
      {{"--demo", "-q", "--png", "p"}, "--quiet writes nothing: it goes without --trace, --png and --gif"},
      {{"--demo", "--zoom", "2"}, "--zoom is for pictures: add --png DIR or --gif FILE"},
      {{"--demo", "--zoom", "17", "--png", "p"}, "--zoom takes a number from 1 to 16, got '17'"},
  };
  for (const auto &c : cases) EXPECT_EQ(Parse(c.arguments).error, c.error) << c.error;
}

}  // namespace
}  // namespace apps

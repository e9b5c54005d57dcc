// velbrik-play's command line: defaults, every option and a one-line reason
// for each bad value; and the program where it cannot play (no graphical
// display, bad options, a bad event script), which needs no display server.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "apps/play/options.h"
#include "tests/support/scratch.h"

namespace play {
namespace {

namespace fs = std::filesystem;

ParsedOptions Parse(std::vector<const char *> arguments) { return ParseOptions(arguments); }

// The parsed case shows the order of Options' members: displays, width, height, zoom, refresh
// seconds, mouse scale, the -p path, then the script, screenshot, log and record paths; the
// members after the record path keep their defaults in the default case.
TEST(PlayOptions, DefaultsAndEveryOption) {
  const ParsedOptions defaults = Parse({});
  EXPECT_TRUE(defaults.error.empty() && !defaults.help && !defaults.version);
  EXPECT_EQ(defaults.options, (Options{2, 320, 320, 0, 0.03, 2, "", "", "", "", ""}));
  // Every option is given once, long or short, so a single parse checks each option's member and
  // the -h and --version flags.
  const ParsedOptions parsed =
      Parse({"-d",    "1",         "-s",       "256x200", "-z",       "3",        "-r",           "0.05",
             "-m",    "1",         "-p",       "M.so",    "--script", "s.events", "--screenshot", "shot.png",
             "--log", "log.jsonl", "--record", "r",       "--strict", "-h",       "--version"});
  // Help and version come back as flags beside the parsed options, not as an error, even with
  // every other option present.
  EXPECT_TRUE(parsed.error.empty() && parsed.help && parsed.version) << parsed.error;
  // "256x200" splits at the x into width 256 and height 200, and --strict sets the last member to
  // true.
  EXPECT_EQ(parsed.options,
            (Options{1, 256, 200, 3, 0.05, 1, "M.so", "s.events", "shot.png", "log.jsonl", "r", 10, true}));
}

TEST(PlayOptions, RefusesBadOnesInOneLine) {
  // Each case gives one bad value, and the whole one-line error text must match.
  const struct {
    std::vector<const char *> arguments;
    const char *error;
  } cases[] = {
      {{"--displays", "3"}, "--displays takes 1 or 2, got '3'"},
      {{"--size", "16x320"}, "--size takes WxH, each 32 to 2048, got '16x320'"},
      {{"--zoom", "17"}, "--zoom takes a whole number from 1 to 16, got '17'"},
      {{"--refresh", "0"}, "--refresh takes seconds from 0.001 to 1, got '0'"},
      {{"--mouse-scale", "9"}, "--mouse-scale takes a whole number from 1 to 8, got '9'"},
      {{"--log="}, "--log takes a path, got ''"},
      {{"game.events"}, "unexpected argument 'game.events'"},
  };
  for (const auto &c : cases) EXPECT_EQ(Parse(c.arguments).error, c.error) << c.arguments.front();
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string errors;
};

class PlayCliTest : public ::testing::Test {
 protected:
  // Runs the player with no display to talk to, SDL's video driver as `driver`
  // (empty: left to the player).
  Outcome Run(const std::string &arguments, const std::string &driver = "x11") {
    // An empty driver unsets SDL_VIDEODRIVER so the player picks its own; otherwise it is set to
    // the given name.
    const std::string video = driver.empty() ? "-u SDL_VIDEODRIVER" : "SDL_VIDEODRIVER=" + driver;
    // DISPLAY and WAYLAND_DISPLAY are both removed, so no display server can be reached, whichever
    // video driver runs.
    const int status = velbrik_test::RunIn(
        dir_, "env -u DISPLAY -u WAYLAND_DISPLAY " + video + " '" + VELBRIK_PLAY + "' " + arguments);
    return {status, velbrik_test::Slurp(dir_ / "stdout.txt"), velbrik_test::Slurp(dir_ / "stderr.txt")};
  }

  velbrik_test::ScratchDir scratch_{"velbrik-play-cli"};
  // A reference into scratch_, declared after it so that scratch_ is constructed first.
  const fs::path &dir_ = scratch_.Path();
};

TEST_F(PlayCliTest, WithoutADisplaySaysSoInOneLineAndNamesTheRunner) {
  for (const std::string driver : {"x11", ""}) {
    const Outcome outcome = Run("--log log.jsonl", driver);
    EXPECT_EQ(outcome.status, 1) << driver;
    EXPECT_TRUE(outcome.errors.starts_with("velbrik-play: no graphical display (")) << outcome.errors;
    EXPECT_TRUE(outcome.errors.ends_with("); for headless use try velbrik-run\n")) << outcome.errors;
    // Exactly one newline: the whole message is a single line.
    EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1) << outcome.errors;
    // The player stops before it creates the log it was asked for.
    EXPECT_FALSE(fs::exists(dir_ / "log.jsonl"));
  }
}

TEST_F(PlayCliTest, BadOptionsAndScriptsAreRefusedAndHelpIsGiven) {
  Outcome outcome = Run("--displays 3");
  // Bad options exit with 2, while a missing display exits with 1.
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.errors,
            "velbrik-play: --displays takes 1 or 2, got '3'\nTry 'velbrik-play --help' for more information.\n");
  std::ofstream(dir_ / "bad.events") << "at 0 mouse 1 2\n# fine so far\nat 3 click display 2 button 1\n";
  outcome = Run("--script bad.events");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.errors, "bad.events:3: there is no display 2: the cockpit has 2 displays (0 and 1)\n");
  // The clash is found even though one path is written "./bad.events" and the other "bad.events".
  outcome = Run("--script bad.events --record ./bad.events");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.errors, "velbrik-play: --record and --script are the same file, ./bad.events\n");
  std::ofstream(dir_ / "shot.events") << "at 1 screenshot a.png\nat 2 screenshot a.png\nat 3 screenshot log.jsonl\n";
  outcome = Run("--script shot.events --log log.jsonl");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.errors, "shot.events:3: screenshot and --log are the same file, log.jsonl\n");
  // A script that never ends, read whole: memory runs out, and the program says so.
  const std::string limit = "ulimit -v 200000; ";  // KiB
  // The limit test runs only where the player can start at all under 200000 KiB.
  if (velbrik_test::RunIn(dir_, limit + "'" VELBRIK_PLAY "' --version") == 0) {
    // Reading /dev/zero never reaches an end, so reading the whole script must run out of memory.
    EXPECT_EQ(velbrik_test::RunIn(dir_, limit + "'" VELBRIK_PLAY "' --script /dev/zero"), 2);
    EXPECT_EQ(velbrik_test::Slurp(dir_ / "stderr.txt"), "velbrik-play: out of memory while reading /dev/zero\n");
  }  // else the sanitizers' reserve is more than the limit
  outcome = Run("--help");
  EXPECT_EQ(outcome.status, 0);
  // Help exits with 0 and is written to standard output.
  EXPECT_NE(outcome.out.find("Event script"), std::string::npos);
}

}  // namespace
}  // namespace play

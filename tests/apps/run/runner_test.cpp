// The runner end to end: how it refuses bad input, the standard streams,
// --quiet with --stats and help. What each command traces is held by the
// digest set; the fuzz corpus is replayed by every fuzz run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;

using velbrik_test::Slurp;

class RunnerTest : public ::testing::Test {
 protected:
  // The runner's exit status on `arguments`, `script` written to script.session first.
  int Run(const std::string &script, const std::string &arguments) {
    std::ofstream(dir_ / "script.session", std::ios::binary) << script;
    const int status = velbrik_test::RunIn(dir_, "'" VELBRIK_RUN "' " + arguments);
    errors_ = Slurp(dir_ / "stderr.txt");
    return status;
  }
  // Files and folders in the scratch folder, the script and both streams' files included.
  long Entries() const { return std::distance(fs::recursive_directory_iterator(dir_), {}); }

  velbrik_test::ScratchDir scratch_{"velbrik-runner"};
  const fs::path &dir_ = scratch_.Path();
  std::string errors_;
};

struct BadInput {
  const char *what;
  std::string script;     // written to script.session
  std::string arguments;  // the options
  std::string message;    // how standard error's one line starts
};

// Bad input of every kind gets one clear line on standard error, status 2, and
// leaves no output behind: no trace, no GIF, no PNG, no temporary file.
TEST_F(RunnerTest, BadInputIsRefusedWithOneLineAndNoOutput) {
  // Every output is asked for first, so that the case's own options end the
  // line; the last cases name their own outputs.
  const std::string outputs = "--trace trace.jsonl --gif game.gif --png frames ";
  const std::string script = outputs + "--script script.session", own = "--script script.session --trace -";
  // The plug-in cut short (as by a full disk) and made for another processor.
  velbrik_test::ScratchDir plugins("velbrik-plugins");
  const std::string plugin = Slurp(VELBRIK_PLUGIN), cut = (plugins.Path() / "cut.so").string(),
                    other = (plugins.Path() / "other.so").string();
  std::ofstream(cut, std::ios::binary) << plugin.substr(0, 4096);
  std::string arm = plugin, i386 = plugin;
  arm[18] = static_cast<char>(183), arm[19] = 0;  // e_machine: a 64-bit ARM library
  std::ofstream(other, std::ios::binary) << arm;
  i386[4] = 1, i386[18] = 3;  // EI_CLASS and e_machine: a 32-bit x86 one
  const std::string narrow = (plugins.Path() / "i386.so").string(), kept = (plugins.Path() / "kept.jsonl").string();
  std::ofstream(narrow, std::ios::binary) << i386;
  // A trace its user made read-only, and pictures of another run.
  std::ofstream(kept) << "kept\n";
  fs::permissions(kept, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const fs::path foreign = plugins.Path() / "frames";
  fs::create_directory(foreign);
  std::ofstream(foreign / "display0-000001.png") << "";
  const BadInput cases[] = {
      {"unknown command", "open 320 200\nrepaint\nfly away\n", script, "script.session:3: unknown command 'fly'"},
      {"a missing script", "", outputs + "--script nowhere.session", "velbrik-run: nowhere.session: No such file"},
      {"a folder for a script", "", outputs + "--script .", "velbrik-run: .: is a directory"},
      {"no script", "", outputs, "velbrik-run: no script given"},
      {"a script and the demo", "version\n", script + " --demo", "velbrik-run: --script and --demo exclude each other"},
      {"a zoom of 0", "version\n", script + " --zoom 0", "velbrik-run: --zoom takes a number from 1 to 16"},
      {"a zoom of 17", "version\n", script + " --zoom 17", "velbrik-run: --zoom takes a number from 1 to 16, got '17'"},
      {"an argument too many", "version\n", script + " extra", "velbrik-run: unexpected argument 'extra'"},
      {"a frame rate too high", "version\n", script + " --fps 1000", "velbrik-run: --fps takes a number"},
      {"every 0th frame", "version\n", script + " --every 0", "velbrik-run: --every takes a number"},
      {"a demo size too large", "", outputs + "--demo --size 70000x10", "velbrik-run: --size takes WxH"},
      {"a plug-in that does not exist", "version\n", script + " --plugin ./none.so",
       "velbrik-run: ./none.so: No such file or directory"},
      {"a plug-in cut short", "version\n", script + " --plugin " + cut, "velbrik-run: " + cut + ": cut short ("},
      {"a plug-in for another processor", "version\n", own + " --plugin " + other,
       "velbrik-run: " + other + ": a library for another processor (AArch64, machine 183)\n"},
      {"a plug-in for a 32-bit processor", "version\n", own + " --plugin " + narrow,
       "velbrik-run: " + narrow + ": a 32-bit library (i386, machine 3); this host is 64-bit\n"},
      {"a plug-in that is no library", "version\n", script + " --plugin script.session",
       "velbrik-run: script.session: not a shared library\n"},
      {"a library that is no display module", "version\n", script + " --plugin " STANDIN_LIBRARY,
       "velbrik-run: " STANDIN_LIBRARY ": not a display module"},
      {"pictures over the memory limit", "open 64 64\nopen 65535 65535\nrepaint\n", script,
       "script.session:2: open 65535 65535: the run's pictures would need 32768 MB, over the limit of 1024 MB"},
      {"pictures over the memory limit zoomed", "open 4000 4000\nrepaint\n", script + " --zoom 16",
       "script.session:1: open 4000 4000: the run's pictures would need "},
      {"a demo over the memory limit", "", outputs + "--demo --size 65535x65535",
       "velbrik-run: --size 65535x65535: the run's pictures would need "},
      {"a disk under the free-space margin", "version\n", script + " --min-free 4194304T",
       "velbrik-run: trace.jsonl: stopped before its disk fills: "},
      {"a fault after frames were drawn", "open 320 200\nrepaint 3\nuse 7\n", script,
       "script.session:3: use: there is no display 7"},
      {"an output folder that cannot be made", "version\n",
       "--trace trace.jsonl --gif game.gif --script script.session --png script.session/frames",
       "velbrik-run: script.session/frames: cannot make the folder"},
      {"a folder for the GIF", "version\n", own + " --gif frames/", "velbrik-run: --gif takes a file name"},
      {"every Nth picture of no pictures", "version\n", own + " --every 10", "velbrik-run: --every is for pictures"},
      {"a zoom of no pictures", "version\n", own + " --zoom 2", "velbrik-run: --zoom is for pictures"},
      {"quiet, with a trace", "version\n", own + " --quiet", "velbrik-run: --quiet writes nothing: it goes without"},
      {"quiet, with pictures", "version\n", "-s script.session -q --png frames", "velbrik-run: --quiet writes nothing"},
      {"a GIF's rate without a GIF", "version\n", own + " --png frames --fps 10", "velbrik-run: --fps is the GIF's"},
      {"a demo size for a script", "version\n", own + " --size 10x10", "velbrik-run: --size is the demo's"},
      {"an empty trace path", "version\n", own + " --trace ''", "velbrik-run: --trace takes a path, got ''"},
      {"an empty PNG folder", "version\n", own + " --png ''", "velbrik-run: --png takes a path, got ''"},
      {"an empty plug-in path", "version\n", own + " --plugin=", "velbrik-run: --plugin takes a path, got ''"},
      {"a trace named as a folder", "version\n", own + " --trace new/", "velbrik-run: new/: is a folder's name"},
      {"a trace whose folder cannot be made", "version\n", own + " --trace made/" + std::string(300, 'x') + "/t",
       "velbrik-run: made/xxx"},
      {"the trace over the script", "version\n", script + " --trace ./script.session",
       "velbrik-run: --trace and --script are the same file, ./script.session\n"},
      {"the GIF over the trace", "version\n", script + " --gif trace.jsonl",
       "velbrik-run: --gif and --trace are the same file, trace.jsonl\n"},
      {"the trace over the plug-in", "version\n", own + " --plugin " + other + " --trace " + other,
       "velbrik-run: --trace and --plugin are the same file, " + other + "\n"},
      {"a read-only trace", "version\n", own + " --trace " + kept,
       "velbrik-run: " + kept + ": the file is read-only, and is left as it is\n"},
      {"pictures among another run's", "version\n", own + " --png " + foreign.string(),
       "velbrik-run: " + foreign.string() + ": holds another run's pictures (display0-000001.png); empty it"},
  };
  for (const BadInput &c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    EXPECT_EQ(Run(c.script, c.arguments), 2);
    EXPECT_EQ(Slurp(dir_ / "stdout.txt"), "");
    EXPECT_EQ(errors_.rfind(c.message, 0), 0u) << errors_;
    EXPECT_EQ(std::count(errors_.begin(), errors_.end(), '\n'), 1) << errors_;
    EXPECT_EQ(Entries(), 3) << "only the script and the two streams' files";
  }
  EXPECT_EQ(Slurp(kept), "kept\n");
  EXPECT_EQ(Slurp(other), arm);
  // Forced, the read-only trace is replaced and the pictures join the others.
  ASSERT_EQ(Run("open 8 8\nrepaint 2\n", "-s script.session -f -t " + kept + " --png " + foreign.string()), 0);
  EXPECT_EQ(Slurp(kept).rfind(R"(["@","load"])", 0), 0u);
  EXPECT_EQ(std::distance(fs::directory_iterator(foreign), {}), 2);
}

// Memory that runs out in the host's own work ends the run as bad input does:
// one line naming where, status 2, nothing left behind.
TEST_F(RunnerTest, RunningOutOfMemoryEndsCleanly) {
  const std::string limit = "ulimit -v 200000; ";  // KiB: room to start, none for an 8192 x 8192 picture
  if (velbrik_test::RunIn(dir_, limit + "'" VELBRIK_RUN "' --version") != 0)
    GTEST_SKIP() << "the runner cannot start under the limit (the sanitizers reserve more)";
  std::ofstream(dir_ / "script.session") << "open 64 64\nrepaint\nopen 8192 8192\nrepaint\n";
  EXPECT_EQ(velbrik_test::RunIn(dir_, limit + "'" VELBRIK_RUN "' --script script.session --trace t.jsonl --png frames"),
            2);
  EXPECT_EQ(Slurp(dir_ / "stderr.txt"), "velbrik-run: out of memory while running script.session:3\n");
  EXPECT_EQ(Entries(), 3) << "only the script and the two streams' files";
}

TEST_F(RunnerTest, ScriptsAndTracesCanUseStandardStreams) {
  // A script is read a line at a time: the first bad line ends an endless one.
  EXPECT_EQ(velbrik_test::RunIn(dir_, "yes | '" VELBRIK_RUN "' --script -"), 2);
  EXPECT_EQ(Slurp(dir_ / "stderr.txt"), "<stdin>:1: unknown command 'y'\n");
  ASSERT_EQ(Run("open 1 1\n", "--script - < script.session"), 0) << errors_;
  EXPECT_EQ(Slurp(dir_ / "stdout.txt").rfind(R"(["@","load"])", 0), 0u);
  // What the module prints goes to standard error, not into a trace on standard output.
  ASSERT_EQ(Run("open 8 8\nkey 0x19\n", "--script script.session --plugin '" VELBRIK_FAULTY "'"), 0) << errors_;
  EXPECT_EQ(errors_, "a line of the module's own\n");
  EXPECT_TRUE(
      Slurp(dir_ / "stdout.txt").ends_with("[\"@\",\"key\",25]\n[\"=\",false]\n[\"@\",\"unload\"]\n[\"~MFD\"]\n"));
}

TEST_F(RunnerTest, QuietDrawsAndWritesNothingAndStatsCountTheRepaints) {
  EXPECT_EQ(Run("open 64 48\nrepaint 7\nopen 8 8\nrepaint 2\n", "--script script.session --quiet --stats"), 0);
  EXPECT_EQ(errors_.rfind("velbrik-run: 9 repaints in ", 0), 0u) << errors_;
  EXPECT_EQ(Slurp(dir_ / "stdout.txt"), "");
  EXPECT_EQ(Entries(), 3) << "script, stdout and stderr only";
}

TEST_F(RunnerTest, HelpAndVersion) {
  EXPECT_EQ(Run("", "--help"), 0);
  EXPECT_NE(Slurp(dir_ / "stdout.txt").find("Exit status"), std::string::npos);
  EXPECT_EQ(Run("", "--version"), 0);
  EXPECT_EQ(Slurp(dir_ / "stdout.txt"), "velbrik-run " VELBRIK_VERSION "\n");
}

}  // namespace

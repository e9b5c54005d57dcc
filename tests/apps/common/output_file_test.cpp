// Output files as the runner writes its trace: the cases every platform
// shares, then through symlinks, directly into pipes, keeping permissions,
// and leaving nothing behind on a full disk or an interrupted run.
#include "standin/output_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/output_file_cases.h"
#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;
using velbrik_test::RunIn;
using velbrik_test::ScratchDir;
using velbrik_test::Slurp;

using velbrik_test::output_files::Files;
using velbrik_test::output_files::Write;

TEST(OutputFile, DoesWhatEveryPlatformDoes) {
  ScratchDir dir("output");
  velbrik_test::CheckOutputFiles(dir.Path(), "/dev/null",
                                 [](bool holds, const std::string &what) { EXPECT_TRUE(holds) << what; });
}

TEST(OutputFile, KeepsAReplacedFilesPermissionsAndWritesThroughSymlinks) {
  ScratchDir dir("output");
  const fs::path path = dir.Path() / "t.jsonl", link = dir.Path() / "link.jsonl";
  std::ofstream(path) << "old";
  chmod(path.c_str(), 0600);
  fs::create_symlink("a/b/real.jsonl", link);
  std::string error;
  ASSERT_TRUE(Write(path, "new\n", error) && Write(link, "through\n", error)) << error;
  EXPECT_EQ(Slurp(path), "new\n");
  struct stat info {};
  EXPECT_TRUE(stat(path.c_str(), &info) == 0 && (info.st_mode & 07777) == 0600) << std::oct << info.st_mode;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Slurp(dir.Path() / "a/b/real.jsonl"), "through\n");
  EXPECT_EQ(Files(dir.Path()), "a b link.jsonl real.jsonl t.jsonl");
}

// A shell's >(command) names a pipe as /dev/fd/N, a link to no path: the pipe
// is written directly, as a FIFO or device is.
TEST(OutputFile, WritesPipesDirectly) {
  std::string error;
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_TRUE(Write("/dev/fd/" + std::to_string(ends[1]), "through /dev/fd\n", error)) << error;
  close(ends[1]);
  char got[64] = {};
  EXPECT_EQ(std::string(got, static_cast<std::size_t>(::read(ends[0], got, sizeof got))), "through /dev/fd\n");
  close(ends[0]);
}

// The runner, as a user runs it, stopped by a full disk and by a signal.
TEST(OutputFile, NothingIsLeftBehindByAFullDiskOrAnInterruptedRun) {
  ScratchDir dir("output");
  std::ofstream(dir.Path() / "t.jsonl") << "old";
  EXPECT_NE(RunIn(dir.Path(), "ulimit -f 64; '" VELBRIK_RUN "' --demo --trace t.jsonl"), 0);
  EXPECT_NE(Slurp(dir.Path() / "stderr.txt").find("t.jsonl: write failed: File too large"), std::string::npos)
      << Slurp(dir.Path() / "stderr.txt");
  EXPECT_EQ(Slurp(dir.Path() / "t.jsonl"), "old");
  // Pictures too, named by the user's path, with the reason.
  const std::pair<const char *, const char *> pictures[] = {{"--png frames", ": frames/display0-000001.png: "},
                                                            {"--gif u.gif --size 1024x1024", ": u.gif: GIF: "}};
  for (const auto &[output, named] : pictures) {
    EXPECT_EQ(RunIn(dir.Path(), "ulimit -f 1; '" VELBRIK_RUN "' --demo " + std::string(output)), 2);
    const std::string said = Slurp(dir.Path() / "stderr.txt");
    EXPECT_NE(said.find(named), std::string::npos) << said;
    EXPECT_TRUE(said.ends_with("write failed: File too large\n")) << said;
  }

  std::ofstream(dir.Path() / "long.session") << "open 320 200\nrepaint 1000000\n";
  // Each output with what shows that the run is under way: its temporary (in
  // a folder made for it), or for pictures a first frame in the staging
  // folder of folders it made.
  const std::pair<const char *, const char *> outputs[] = {{"--trace new/u.jsonl", "new/u.jsonl.?*"},
                                                           {"--gif u.gif", "u.gif.?*"},
                                                           {"--png new/frames", "new/frames/.velbrik-*/*.png"}};
  for (const int signal : {SIGINT, SIGTERM, SIGHUP})
    for (const auto &[output, underway] : outputs) {
      SCOPED_TRACE(std::string(output) + ", signal " + std::to_string(signal));
      // Signalled once the run is under way; the shell's status is then 128
      // and the signal.
      const std::string run = "env --default-signal '" VELBRIK_RUN "' --script long.session " + std::string(output) +
                              " & for i in $(seq 400); do ls " + underway + " && break; sleep 0.01; done; kill -" +
                              std::to_string(signal) + " $!; wait $!";
      // The file-size limit keeps a run that is never signalled from filling the disk.
      EXPECT_EQ(RunIn(dir.Path(), "{ ulimit -f 102400; " + run + "; }"), 128 + signal);
      EXPECT_EQ(Files(dir.Path()), "long.session stderr.txt stdout.txt t.jsonl");
    }
}

// The demo on a 65535 x 3 display writes gigabytes of trace: on a small disk
// it stops mid-game at the free-space margin, or without one at the first
// failed write, naming the output, and leaves nothing on the disk.
TEST(OutputFile, ARunStopsBeforeItsDiskFills) {
  ScratchDir dir("output");
  const fs::path disk = dir.Path() / "disk";
  fs::create_directory(disk);
  if (RunIn(dir.Path(), "mount -t tmpfs -o size=16m velbrik-test disk") != 0)
    GTEST_SKIP() << "no file system may be mounted here";
  struct Unmount {
    const fs::path &at;
    ~Unmount() { umount(at.c_str()); }
  } unmount{disk};
  const std::pair<const char *, const char *> cases[] = {
      {"--min-free 8M", ": disk/t.jsonl: stopped before its disk fills: "},
      {"--min-free 0", ": disk/t.jsonl: write failed: No space left on device\n"}};
  for (const auto &[margin, message] : cases) {
    EXPECT_EQ(RunIn(dir.Path(), "'" VELBRIK_RUN "' --demo --size 65535x3 --trace disk/t.jsonl " + std::string(margin)),
              2);
    const std::string said = Slurp(dir.Path() / "stderr.txt");
    EXPECT_NE(said.find("\ndemo:"), std::string::npos) << said;
    EXPECT_NE(said.find(message), std::string::npos) << said;
    EXPECT_TRUE(fs::is_empty(disk));
  }
}

}  // namespace

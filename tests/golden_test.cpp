// Pictures end to end: scripted frames rendered by the runner's pixel surface
// and compared with committed images. (That a run gives the same bytes every
// time, GIF and zoomed PNGs included, the readme-pictures test holds, with the
// first frames of large displays, docs/status-*.png.)
//
// To accept new pictures after a deliberate change of the drawing, run this
// test with VELBRIK_UPDATE_GOLDEN=1 and look at every file it rewrites.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/png_read.h"
#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;

using velbrik_test::Slurp;

TEST(PictureTest, ScriptedFramesMatchTheCommittedPictures) {
  const struct {
    const char *name;
    std::string arguments;  // besides the PNG folder
    std::string script;     // written to script.session, for runs that read one
    const char *frame;      // which PNG of the run; empty for the last one
  } cases[] = {
      {"first-frame-320x200", "--script script.session", "open 320 200\nrepaint\n", "display0-000001.png"},
      {"first-frame-320x320", "--script script.session", "open 320 320\ncursor 100\nrepaint\n", "display0-000001.png"},
      {"ball-in-flight", "--script script.session --every 30", "open 320 200\nrepaint\nkey 0x13\nrepaint 30\n",
       "display0-000031.png"},
      {"game-over", "--script script.session --every 600",
       "open 320 200\nrepaint\nkey 0x13\ncursor -1000\nrepaint 300\nkey 0x13\ncursor 1000\nrepaint 300\n",
       "display0-000601.png"},
      // The demo's autopilot plays a game to the end; the last picture shows how.
      {"level-clear", "--demo --size 320x240 --every 25", "", ""},
  };
  velbrik_test::ScratchDir scratch("velbrik-pictures");
  const bool update = std::getenv("VELBRIK_UPDATE_GOLDEN") != nullptr;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path at = scratch.Path() / c.name;
    fs::create_directories(at);
    std::ofstream(at / "script.session") << c.script;
    ASSERT_EQ(velbrik_test::RunIn(at, "'" VELBRIK_RUN "' " + c.arguments + " --png frames"), 0)
        << Slurp(at / "stderr.txt");
    fs::path frame = at / "frames" / c.frame;
    if (!*c.frame) {
      for (const auto &entry : fs::directory_iterator(at / "frames"))
        if (entry.path().extension() == ".png" && entry.path() > frame) frame = entry.path();
    }
    const fs::path golden = fs::path(VELBRIK_GOLDEN) / (std::string(c.name) + ".png");
    if (update) {
      fs::copy_file(frame, golden, fs::copy_options::overwrite_existing);
      continue;
    }
    const auto actual = velbrik_test::ReadPng(frame.string());
    const auto expected = velbrik_test::ReadPng(golden.string());
    ASSERT_TRUE(actual) << frame;
    ASSERT_TRUE(expected) << golden;
    const auto same = velbrik_test::SamePixels(*expected, *actual);
    if (!same) {
      const fs::path kept = fs::path(VELBRIK_ACTUAL) / (std::string(c.name) + ".png");
      fs::create_directories(kept.parent_path());
      fs::copy_file(frame, kept, fs::copy_options::overwrite_existing);
      ADD_FAILURE() << same.message() << "; the picture drawn is kept at " << kept;
    }
  }
}

}  // namespace

#include "apps/run/picture_budget.h"

#include <gtest/gtest.h>

namespace {

std::string Over(int megabytes) {
  return "the run's pictures would need " + std::to_string(megabytes) + " MB, over the limit of 1024 MB";
}

TEST(PictureBudget, CountsEveryDisplaysPictureTheLargestZoomedOneAndTheGifsTwoFrames) {
  // Kept only (--quiet): four 8192 x 8192 pictures are the whole 1 GiB.
  apps::PictureBudget quiet(nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(quiet.Open(8192, 8192), "");
  EXPECT_EQ(quiet.Open(8192, 8192), Over(1280));
  EXPECT_EQ(quiet.Open(0, 8192), "");

  // Written at zoom 2: each picture, and the largest made at its zoom, one at
  // a time; with a GIF, two frames of the first display at that zoom too.
  apps::PictureOptions png;
  png.pngDir = "frames";
  png.zoom = 2;
  apps::PictureOptions gif = png;
  gif.gifPath = "run.gif";
  EXPECT_EQ(apps::PictureBudget(&png).Open(8192, 8192), Over(1280));
  EXPECT_EQ(apps::PictureBudget(&gif).Open(8192, 8192), Over(3328));
  apps::PictureBudget pngs(&png);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(pngs.Open(4096, 4096), "");
  EXPECT_EQ(pngs.Open(4096, 4096), Over(1088));
  apps::PictureBudget gifs(&gif);
  EXPECT_EQ(gifs.Open(4096, 4096), "");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(gifs.Open(4096, 4096), "");  // the GIF's frames are the first display's
  EXPECT_EQ(gifs.Open(4096, 4096), Over(1088));
}

}  // namespace

// The stand-in's pixel surface fed the same commands as gdi_reference.cpp and
// printing the same lines, so the two outputs compare with diff.
#include <memory>
#include <string>

#include "standin/raster/freetype_font.h"
#include "standin/raster/raster.h"
#include "tests/gdi-reference/commands.h"

int main(int argc, char **argv) {
  using gdi_reference::kSide;
  std::string error;
  const std::shared_ptr<standin::Font> font = standin::LoadDefaultFont(error);
  const std::unique_ptr<standin::Raster> raster = font ? standin::Raster::Create(kSide, kSide, font, error) : nullptr;
  if (!raster) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  auto draw = [&](const gdi_reference::Command &c) {
    raster->BeginFrame();
    if (c.name == "ellipse") {
      raster->Ellipse(c.v[0], c.v[1], c.v[2], c.v[3]);
    } else if (c.name == "line") {
      raster->MoveTo(c.v[0], c.v[1]);
      raster->LineTo(c.v[2], c.v[3]);
    } else {
      raster->SetPixel(c.v[0], c.v[1], 0xFFFFFF);
    }
  };
  return gdi_reference::Run(argc, argv, draw, [&](int x, int y) { return raster->Frame().At(x, y) != 0; });
}

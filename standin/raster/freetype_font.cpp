// The text font rendered with FreeType, each pixel size rendered once and
// kept: on POSIX.
#include "standin/raster/freetype_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace standin {
namespace {

// Where the distributions' DejaVu packages put the face, the Debian one first.
constexpr const char *kDefaultPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/TTF/DejaVuSansMono.ttf",
    "/usr/share/fonts/dejavu-sans-mono-fonts/DejaVuSansMono.ttf",
};

// FreeType's 26.6 fixed point, rounded to whole pixels.
int Pixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

Glyph Render(FT_Face face, unsigned char c, int cellAdvance) {
  Glyph glyph;
  glyph.advance = cellAdvance;
  // A character the face cannot load keeps the cell's advance and no bitmap.
  if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) return glyph;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap &bitmap = slot->bitmap;
  glyph.advance = Pixels(slot->advance.x);
  // A blank character such as a space, or a bitmap that is not 8-bit grey, keeps the face's own
  // advance but no coverage.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return glyph;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
  // FreeType may pad each source row out to `pitch` bytes, while coverage packs rows at `width`
  // bytes, so rows are copied one at a time: with width 7 and pitch 8, row 2 starts at byte 16 in
  // the source and byte 14 in coverage.
  const int pitch = std::abs(bitmap.pitch);
  for (int row = 0; row < glyph.height; ++row) {
    const unsigned char *source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * pitch;
    std::copy(source, source + glyph.width, glyph.coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width);
  }
  return glyph;
}

// A face and the library that read it, closed together.
struct Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;

  Face() = default;
  Face(const Face &) = delete;
  Face &operator=(const Face &) = delete;
  // The face is closed before the library that read it, and a null handle is skipped, so a Face
  // that was only partly opened closes just what it opened.
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

class FreeTypeFont : public Font {
 public:
  explicit FreeTypeFont(std::unique_ptr<Face> face) : face_(std::move(face)) {}

  FaceMetrics Metrics() const override {
    const FT_Face face = face_->face;
    return {face->units_per_EM, face->height, face->max_advance_width};
  }

  const GlyphSet &Glyphs(int pixelSize) override {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // The first call for a size inserts an empty slot, which is filled below; later calls for the
    // same clamped size return that set without rendering again.
    auto &slot = sizes_[pixelSize];
    if (slot) return *slot;

    const FT_Face face = face_->face;
    auto set = std::make_unique<GlyphSet>();
    set->pixelSize = pixelSize;
    // If FreeType refuses the size, the set keeps zero metrics and empty glyphs, and it is still
    // kept, so that size is not tried again.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0) {
      set->ascent = Pixels(face->size->metrics.ascender);
      set->lineHeight = Pixels(face->size->metrics.height);
      set->advance = Pixels(face->size->metrics.max_advance);
      for (int c = 0; c < 256; ++c) set->glyphs[c] = Render(face, static_cast<unsigned char>(c), set->advance);
    }
    slot = std::move(set);
    return *slot;
  }

 private:
  std::unique_ptr<Face> face_;
  std::map<int, std::unique_ptr<GlyphSet>> sizes_;
};

}  // namespace

std::shared_ptr<Font> LoadDefaultFont(std::string &error) {
  std::string tried;
  for (const char *path : kDefaultPaths) {
    // The first path that exists is used, and its load error is the one reported; `tried` lists
    // only the paths that were missing.
    if (std::filesystem::exists(path)) return LoadFont(path, error);
    tried += tried.empty() ? path : std::string(", ") + path;
  }
  error =
      "no font for text: DejaVuSansMono.ttf is in none of " + tried + "; install the Debian package fonts-dejavu-core";
  return nullptr;
}

std::shared_ptr<Font> LoadFont(const std::string &path, std::string &error) {
  // Face holds both handles from the start, so each early return frees whatever was opened.
  auto face = std::make_unique<Face>();
  if (FT_Init_FreeType(&face->library) != 0) {
    error = "cannot start the font renderer";
    return nullptr;
  }
  if (FT_New_Face(face->library, path.c_str(), 0, &face->face) != 0) {
    error = "cannot read the font file " + path;
    return nullptr;
  }
  // Bitmap-only faces are refused, as are faces with no line height or advance, since SizeFor
  // works from these metrics.
  if (!FT_IS_SCALABLE(face->face) || face->face->height <= 0 || face->face->max_advance_width <= 0) {
    error = "the font file " + path + " holds no scalable face";
    return nullptr;
  }
  return std::make_shared<FreeTypeFont>(std::move(face));
}

}  // namespace standin

/*
 * Draws into a 32-bit top-down DIB section selected into a memory device context. `Create` checks
 * the size and makes the context and the bitmap. It then adds the font file privately, once per
 * file for the whole process, and reads its TrueType metrics to choose a pixel size. Last it
 * selects the font, the first of its pens, a hollow brush and transparent black text. The drawing
 * calls pass straight to GDI on that context. `Clear` and `ReadPixels` flush GDI first, because
 * they touch the bitmap's memory directly.
 */
#include "standin/win32/gdi_canvas.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "standin/core/text_size.h"
#include "standin/win32/host_text.h"

namespace standin::win32 {
namespace {

// As the pixel surface on Linux: 64 Mi pixels at most.
constexpr std::int64_t kMaxPixels = std::int64_t{64} << 20;
// The cap on the size `PixelSizeFor` chooses.
constexpr int kMaxPixelSize = 1024;
const wchar_t kFace[] = L"DejaVu Sans Mono";

// Turns a 0x00RRGGBB pixel into a COLORREF; for example, 0x00FF8000 gives RGB(255, 128, 0).
COLORREF FromPixel(std::uint32_t pixel) { return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF); }

// TrueType tables store their numbers big-endian.
std::uint16_t Big16(const std::uint8_t *p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

// The face's design metrics, as the TrueType tables give them: units per em,
// the line height (ascender - descender + line gap) and the widest advance.
struct FaceMetrics {
  int em = 0;
  int height = 0;
  int maxAdvance = 0;
};

// A short read of either table fails. Units per em sit at byte 18 of 'head'; ascender, descender,
// line gap and widest advance sit at bytes 4, 6, 8 and 10 of 'hhea', the first three signed. For
// example, ascender 800, descender -200 and gap 100 give a height of 1100.
bool ReadMetrics(HDC dc, FaceMetrics &metrics) {
  std::uint8_t head[54], hhea[36];
  const DWORD headTag = 'h' | 'e' << 8 | 'a' << 16 | 'd' << 24, hheaTag = 'h' | 'h' << 8 | 'e' << 16 | 'a' << 24;
  if (GetFontData(dc, headTag, 0, head, sizeof head) != sizeof head ||
      GetFontData(dc, hheaTag, 0, hhea, sizeof hhea) != sizeof hhea)
    return false;
  metrics.em = Big16(head + 18);
  const auto ascender = static_cast<std::int16_t>(Big16(hhea + 4));
  const auto descender = static_cast<std::int16_t>(Big16(hhea + 6));
  const auto gap = static_cast<std::int16_t>(Big16(hhea + 8));
  metrics.height = ascender - descender + gap;
  metrics.maxAdvance = Big16(hhea + 10);
  // Any value of zero or below counts as metrics that cannot be used.
  return metrics.em > 0 && metrics.height > 0 && metrics.maxAdvance > 0;
}

HFONT MakeFont(int pixelSize) {
  // A negative height asks for that many pixels to the em, as FreeType sizes a face.
  return CreateFontW(-pixelSize, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS,
                     CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, FIXED_PITCH | FF_MODERN, kFace);
}

// The font file added to the platform once; its metrics, read once.
bool FontMetrics(HDC dc, const std::string &file, FaceMetrics &metrics, std::string &error) {
  // Keyed by the font file name, so each file is added and measured once and later canvases reuse
  // its metrics. Only successes are stored.
  static std::map<std::string, FaceMetrics> loaded;
  if (const auto found = loaded.find(file); found != loaded.end()) {
    metrics = found->second;
    return true;
  }
  if (AddFontResourceExA(file.c_str(), FR_PRIVATE, nullptr) == 0) {
    error = "cannot add the font file " + file;
    return false;
  }
  // GDI can map a face name to another face, so a probe font checks that DejaVu Sans Mono itself
  // was matched before its tables are read.
  HFONT probe = MakeFont(64);
  HGDIOBJ old = SelectObject(dc, probe);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  const bool read = std::wcscmp(face, kFace) == 0 && ReadMetrics(dc, metrics);
  // The old font goes back in before the probe is deleted, so the probe is never deleted while
  // selected.
  SelectObject(dc, old);
  DeleteObject(probe);
  if (!read) {
    error = "the font file " + file + " gives no usable DejaVu Sans Mono";
    return false;
  }
  loaded[file] = metrics;
  return true;
}

// The host's fit rule and the face's metrics choose the size, capped at 1024 pixels.
int PixelSizeFor(const FaceMetrics &face, int width, int height) {
  return std::min(TextPixelSize(HostTextFit(), face.em, face.height, face.maxAdvance, width, height), kMaxPixelSize);
}

}  // namespace

std::unique_ptr<GdiCanvas> GdiCanvas::Create(int width, int height, const std::vector<std::uint32_t> &pens,
                                             const std::string &fontFile, std::string &error) {
  // A zero width or height is allowed. The context is still made but no bitmap is, so `bits_`
  // stays null.
  if (width < 0 || height < 0) {
    error = "a display cannot be " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    return nullptr;
  }
  // The product is taken in 64 bits to avoid int overflow. For example, 8192 x 8192 is exactly 64
  // Mi and passes, while 8193 x 8192 fails.
  if (std::int64_t{width} * height > kMaxPixels) {
    error = "a display of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is over the " +
            std::to_string(kMaxPixels) + "-pixel limit";
    return nullptr;
  }
  // The canvas owns everything from here on, so each later failure releases, through the
  // destructor, whatever has been made so far.
  std::unique_ptr<GdiCanvas> canvas(new GdiCanvas);
  canvas->width_ = width;
  canvas->height_ = height;
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) {
    error = "cannot make a device context";
    return nullptr;
  }
  canvas->dc_ = dc;
  if (width > 0 && height > 0) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
      error = "cannot make a " + std::to_string(width) + " x " + std::to_string(height) + " picture";
      return nullptr;
    }
    canvas->bitmap_ = bitmap;
    canvas->bits_ = static_cast<std::uint32_t *>(bits);
    // The context's original bitmap is kept so that the destructor can put it back.
    canvas->oldBitmap_ = SelectObject(dc, bitmap);
  }
  FaceMetrics face;
  // Works even without a bitmap, since the font's tables are read through the context itself.
  if (!FontMetrics(dc, fontFile, face, error)) return nullptr;
  canvas->font_ = MakeFont(PixelSizeFor(face, width, height));
  canvas->oldFont_ = SelectObject(dc, canvas->font_);
  // One pen per colour, in the given order, which is the order `SelectPen` indexes.
  for (const std::uint32_t colour : pens) canvas->pens_.push_back(CreatePen(PS_SOLID, 1, FromPixel(colour)));
  if (!canvas->pens_.empty()) canvas->oldPen_ = SelectObject(dc, canvas->pens_.front());
  SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  canvas->Clear();
  return canvas;
}

// Puts back each original object before deleting the one made in its place, and deletes the
// context last.
GdiCanvas::~GdiCanvas() {
  HDC dc = static_cast<HDC>(dc_);
  if (oldPen_) SelectObject(dc, oldPen_);
  for (void *pen : pens_) DeleteObject(pen);
  if (oldFont_) SelectObject(dc, oldFont_);
  if (font_) DeleteObject(font_);
  if (oldBitmap_) SelectObject(dc, oldBitmap_);
  if (bitmap_) DeleteObject(bitmap_);
  DeleteDC(dc);
}

void GdiCanvas::Clear() {
  if (!bits_) return;
  // GDI may batch drawing calls. Flushing makes them reach the bitmap before its memory is written
  // directly.
  GdiFlush();
  std::memset(bits_, 0, static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
}

void GdiCanvas::SelectPen(unsigned long index) {
  if (pens_.empty()) return;
  // An index past the end selects the first pen; for example, with 3 pens, index 7 gives pen 0.
  SelectObject(static_cast<HDC>(dc_), pens_[index < pens_.size() ? index : 0]);
}

void GdiCanvas::ReadPixels(std::vector<std::uint32_t> &pixels) const {
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  // Sized even without a bitmap, which happens only when the width or height is zero, so the
  // vector comes out empty.
  pixels.resize(count);
  if (!bits_) return;
  GdiFlush();
  // Blue in the low byte, then green and red: 0x00RRGGBB once the top byte is cleared.
  for (std::size_t i = 0; i < count; ++i) pixels[i] = bits_[i] & 0xFFFFFF;
}

void GdiCanvas::SetTextColour(std::uint32_t colorref) { ::SetTextColor(static_cast<HDC>(dc_), colorref); }

// Draws exactly `count` bytes, so `text` need not end in a null character.
void GdiCanvas::PutText(int x, int y, const char *text, int count) {
  ::TextOutA(static_cast<HDC>(dc_), x, y, text, count);
}

void GdiCanvas::MoveTo(int x, int y) { ::MoveToEx(static_cast<HDC>(dc_), x, y, nullptr); }

void GdiCanvas::LineTo(int x, int y) { ::LineTo(static_cast<HDC>(dc_), x, y); }

void GdiCanvas::Ellipse(int left, int top, int right, int bottom) {
  ::Ellipse(static_cast<HDC>(dc_), left, top, right, bottom);
}

// Takes a COLORREF, not a 0x00RRGGBB pixel.
void GdiCanvas::SetPixel(int x, int y, std::uint32_t colorref) { ::SetPixel(static_cast<HDC>(dc_), x, y, colorref); }

}  // namespace standin::win32

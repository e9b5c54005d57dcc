// Writes a picture as an 8-bit RGB PNG, by an encoder of its own over zlib,
// which every platform has. The bytes depend only on the pixels (and the zlib
// in use): no time, gamma or text chunks. It makes libpng's choices
// (compression level 9, the filtered strategy, a window fitted to small
// pictures, each row's filter by libpng's heuristic among all five, IDAT
// chunks of 8 KiB), so it gives libpng's bytes for the same pixels.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "standin/images/image.h"

namespace standin {

// The PNG bytes of `image`, or none with `error` set for an empty or malformed
// picture (a PNG is at least 1x1).
std::vector<std::uint8_t> EncodePng(const Image &image, std::string &error);

// Writes the PNG of `image` to `out`, which stays open; false with `error` on
// failure, when part of the file may have been written.
bool WritePng(std::FILE *out, const Image &image, std::string &error);

}  // namespace standin

// The stand-in host's text font rendered with FreeType: on POSIX.
#pragma once

#include <memory>
#include <string>

#include "standin/raster/font.h"

namespace standin {

// The monospace face where the distribution's font packages install it; null
// with `error` naming the places looked in and the package to install.
std::shared_ptr<Font> LoadDefaultFont(std::string &error);
// The face in the font file at `path`; null with `error` when it cannot be used.
std::shared_ptr<Font> LoadFont(const std::string &path, std::string &error);

}  // namespace standin

#pragma once

#include "Raster.h"

#include <string>

namespace Korvo::Assets {

// Game images go through the program's own TGA codec, so the generator and the
// game can never disagree about the format.
void writeTga(const std::string& path, const Raster& raster);
Raster readTga(const std::string& path);

// The window icon: an uncompressed 24-bit BMP, which SDL reads without help.
void writeBmp(const std::string& path, const Raster& raster);
// The desktop icon: every pixel a square of an SVG picture, so the pixel art
// stays crisp at whatever size the desktop draws it; the colour key is left
// transparent.
void writeSvg(const std::string& path, const Raster& raster);

void makeDirectories(const std::string& path);
void writeTextFile(const std::string& path, const std::string& text);
void writeBinaryFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace Korvo::Assets

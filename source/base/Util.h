#pragma once

#include "base/Image.h"

#include <string>

namespace Korvo {

namespace Util {

// TGA images: run-length encoded true colour, 24 bits per pixel.

// Reads the file into image with its top row first. Black pixels become fully
// transparent: black is the colour key of every picture. A file that ends early
// or whose packets do not fit the declared size raises IoException.
void loadTargaImage(const std::string& path, Image& image);

// Writes image in the order its rows lie in memory, marked as bottom row first;
// alpha is dropped.
void saveTarga(const std::string& path, const Image& image);

} // namespace Util
} // namespace Korvo

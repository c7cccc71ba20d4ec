#pragma once

#include "Image.h"

#include <string>

namespace Korvo {

class Video;

namespace Util {

// TGA images: run-length encoded true colour, 24 bits per pixel.

// Reads the file into image with its top row first. Black pixels become fully
// transparent: black is the colour key of every picture. A file that ends early
// or whose packets do not fit the declared size raises IoException.
void loadTargaImage(const std::string& path, Image& image);

// Writes image in the order its rows lie in memory, marked as bottom row first;
// alpha is dropped.
void saveTarga(const std::string& path, const Image& image);

// Writes the current frame to the first free name of "screenshot_1.tga" to
// "screenshot_1000.tga" in the working directory and returns that name.
std::string saveScreenTga(const Video& video);

} // namespace Util
} // namespace Korvo

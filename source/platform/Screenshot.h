#pragma once

#include <string>

namespace Korvo {

class Video;

namespace Util {

// Writes the current frame to the first free name of "screenshot_1.tga" to
// "screenshot_1000.tga" in the working directory and returns that name.
std::string saveScreenTga(const Video& video);

} // namespace Util
} // namespace Korvo

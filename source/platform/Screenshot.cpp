/*
 * Picks a free file name, copies the renderer's pixels into an image and writes it as a Targa
 * file. The name is settled first, so running out of names fails before any pixels are read.
 */
#include "platform/Screenshot.h"

#include "base/Exception.h"
#include "base/File.h"
#include "base/Format.h"
#include "base/Image.h"
#include "base/Util.h"
#include "platform/Video.h"
#include "renderer/Renderer.h"

namespace Korvo {
namespace Util {

std::string saveScreenTga(const Video& video)
{
    const int maxScreenshots = 1000;
    std::string name;
    // Stops at the first gap: with files 1, 2 and 4 present the new one is 3.
    for (int n = 1; n <= maxScreenshots && name.empty(); ++n) {
        const std::string candidate = Format("screenshot_{0}.tga") << n;
        if (!File::exists(candidate)) {
            name = candidate;
        }
    }
    if (name.empty()) {
        KORVO_THROW(IoException, "Maximum number of 1000 screenshots reached");
    }

    const ScreenParameters& screen = video.getScreen();
    Image image;
    image.width = static_cast<std::uint64_t>(screen.clientWidth);
    image.height = static_cast<std::uint64_t>(screen.clientHeight);
    // One element for each pixel, so 800 by 600 makes 480000.
    image.data.resize(image.width * image.height);
    globRenderer->readScreenData(screen.clientWidth, screen.clientHeight, image);
    saveTarga(name, image);
    return name;
}

} // namespace Util
} // namespace Korvo

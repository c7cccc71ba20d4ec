#pragma once

// Helpers of the data tests. They run in the assembled game directory (the
// working directory CTest gives them) and read it exactly as the game does.

#include "base/File.h"
#include "base/Image.h"
#include "base/Util.h"
#include "base/json/JsonParser.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Korvo::DataTest {

// The folder's ".tga" files in the order the texture manager numbers them.
inline std::vector<std::string> imageFiles(const std::string& folder)
{
    std::vector<std::string> names = File::listDirectory(folder, ".tga");
    std::sort(names.begin(), names.end());
    return names;
}

inline std::vector<Image> loadFolder(const std::string& folder)
{
    std::vector<Image> images;
    for (const std::string& name : imageFiles(folder)) {
        Image image;
        Util::loadTargaImage(folder + name, image);
        images.push_back(image);
    }
    return images;
}

inline bool hasColor(const Image& image, const Color& color)
{
    return std::find(image.data.begin(), image.data.end(), color) != image.data.end();
}

inline bool isEmpty(const Image& image)
{
    return std::all_of(image.data.begin(), image.data.end(), [](const Color& c) { return c.a == 0; });
}

// The picture's pixels as numbers, for telling pictures apart in sets.
inline std::vector<std::uint32_t> pixelKey(const Image& image)
{
    std::vector<std::uint32_t> key;
    for (const Color& c : image.data) {
        key.push_back(std::uint32_t(c.r) << 24 | std::uint32_t(c.g) << 16 | std::uint32_t(c.b) << 8 | c.a);
    }
    return key;
}

inline Json::Value parseJson(const std::string& path)
{
    return Json::Parser().parse(path);
}

} // namespace Korvo::DataTest

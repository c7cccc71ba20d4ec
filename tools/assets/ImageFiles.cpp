#include "ImageFiles.h"

#include "Exception.h"
#include "Format.h"

#include <filesystem>
#include <fstream>

#if __has_include("Image.h") && __has_include("Util.h")
#include "Image.h"
#include "Util.h"
#define KORVO_HAS_TGA_CODEC 1
#else
#include "TextSource.h"
#endif

namespace Korvo::Assets {

#ifdef KORVO_HAS_TGA_CODEC

void writeTga(const std::string& path, const Raster& raster)
{
    // The codec writes rows as stored with the bottom-row-first descriptor.
    Image image;
    image.width = std::uint64_t(raster.getWidth());
    image.height = std::uint64_t(raster.getHeight());
    image.data.reserve(raster.getPixels().size());
    for (int y = raster.getHeight() - 1; y >= 0; y--) {
        for (int x = 0; x < raster.getWidth(); x++) {
            image.data.push_back(raster.at(x, y));
        }
    }
    Util::saveTarga(path, image);
}

Raster readTga(const std::string& path)
{
    Image image;
    Util::loadTargaImage(path, image);
    Raster raster(int(image.width), int(image.height));
    for (int y = 0; y < raster.getHeight(); y++) {
        for (int x = 0; x < raster.getWidth(); x++) {
            const Color& c = image.data[std::size_t(y) * image.width + x];
            raster.at(x, y) = Color(c.r, c.g, c.b);
        }
    }
    return raster;
}

#else

// Stand-in until the program's codec is available: the same run-length subset.
void writeTga(const std::string& path, const Raster& raster)
{
    std::vector<std::uint8_t> out(18, 0);
    out[2] = 10;
    out[12] = std::uint8_t(raster.getWidth() & 0xff);
    out[13] = std::uint8_t(raster.getWidth() >> 8);
    out[14] = std::uint8_t(raster.getHeight() & 0xff);
    out[15] = std::uint8_t(raster.getHeight() >> 8);
    out[16] = 24;
    std::vector<Color> pixels;
    for (int y = raster.getHeight() - 1; y >= 0; y--) {
        for (int x = 0; x < raster.getWidth(); x++) {
            pixels.push_back(raster.at(x, y));
        }
    }
    auto put = [&out](const Color& c) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
    };
    std::size_t i = 0;
    while (i < pixels.size()) {
        std::size_t n = pixels.size() - i;
        if (n >= 2 && pixels[i] == pixels[i + 1]) {
            std::size_t count = 1;
            while (count < 128 && count < n && pixels[i + count] == pixels[i]) {
                count++;
            }
            out.push_back(std::uint8_t(127 + count));
            put(pixels[i]);
            i += count;
        } else {
            std::size_t count = 1;
            while (count < 128 && count < n && pixels[i + count] != pixels[i + count - 1]) {
                count++;
            }
            if (count < n && count < 128 && pixels[i + count] == pixels[i + count - 1]) {
                count--;
            }
            count = std::max<std::size_t>(count, 1);
            out.push_back(std::uint8_t(count - 1));
            for (std::size_t k = 0; k < count; k++) {
                put(pixels[i + k]);
            }
            i += count;
        }
    }
    writeBinaryFile(path, out);
}

Raster readTga(const std::string& path)
{
    std::string bytes = readFile(path);
    auto u8 = [&bytes](std::size_t at) { return std::uint8_t(bytes.at(at)); };
    int width = u8(12) | (u8(13) << 8);
    int height = u8(14) | (u8(15) << 8);
    bool topFirst = (u8(17) & 32) != 0;
    std::vector<Color> pixels;
    std::size_t at = 18;
    auto pixel = [&]() {
        Color c(u8(at + 2), u8(at + 1), u8(at));
        at += 3;
        return c;
    };
    while (pixels.size() < std::size_t(width) * height) {
        std::uint8_t h = u8(at++);
        if (h < 128) {
            for (int k = 0; k <= h; k++) {
                pixels.push_back(pixel());
            }
        } else {
            Color c = pixel();
            pixels.insert(pixels.end(), h - 127, c);
        }
    }
    Raster raster(width, height);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            raster.at(x, topFirst ? y : height - 1 - y) = pixels[std::size_t(y) * width + x];
        }
    }
    return raster;
}

#endif

void writeBmp(const std::string& path, const Raster& raster)
{
    int width = raster.getWidth();
    int height = raster.getHeight();
    int rowBytes = (width * 3 + 3) / 4 * 4;
    std::uint32_t dataSize = std::uint32_t(rowBytes * height);
    std::vector<std::uint8_t> out;
    auto u16 = [&out](std::uint32_t v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    };
    auto u32 = [&u16](std::uint32_t v) {
        u16(v & 0xffff);
        u16(v >> 16);
    };
    out.push_back('B');
    out.push_back('M');
    u32(54 + dataSize);
    u32(0);
    u32(54);
    u32(40);
    u32(std::uint32_t(width));
    u32(std::uint32_t(height));
    u16(1);
    u16(24);
    u32(0);
    u32(dataSize);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    for (int y = height - 1; y >= 0; y--) {
        for (int x = 0; x < width; x++) {
            const Color& c = raster.at(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        for (int pad = width * 3; pad < rowBytes; pad++) {
            out.push_back(0);
        }
    }
    writeBinaryFile(path, out);
}

void makeDirectories(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        KORVO_THROW(IoException, Format("Unable to create folder {0}: {1}") << path << error.message());
    }
}

void writeBinaryFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    makeDirectories(std::filesystem::path(path).parent_path().string());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        KORVO_THROW(IoException, Format("Unable to write file: {0}") << path);
    }
}

void writeTextFile(const std::string& path, const std::string& text)
{
    writeBinaryFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

} // namespace Korvo::Assets

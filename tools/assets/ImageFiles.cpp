/*
 * Writes rasters out as TGA, BMP or SVG and reads TGA files back in. The BMP and SVG writers build
 * the complete file in memory and pass it to writeBinaryFile, the SVG one by way of writeTextFile,
 * while the TGA pair moves pixels through an Image for the shared codec. Target folders are made
 * on the way, and a folder or file that can't be written raises IoException.
 */
#include "ImageFiles.h"

#include "base/Exception.h"
#include "base/Format.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "base/Image.h"
#include "base/Util.h"

namespace Korvo::Assets {

void writeTga(const std::string& path, const Raster& raster)
{
    // The codec writes rows as stored with the bottom-row-first descriptor.
    Image image;
    image.width = std::uint64_t(raster.getWidth());
    image.height = std::uint64_t(raster.getHeight());
    image.data.reserve(raster.getPixels().size());
    // Counting down puts the bottom row first, to match that descriptor: a raster of 3 rows goes
    // in as 2, 1, 0.
    for (int y = raster.getHeight() - 1; y >= 0; y--) {
        for (int x = 0; x < raster.getWidth(); x++) {
            image.data.push_back(raster.at(x, y));
        }
    }
    makeDirectories(std::filesystem::path(path).parent_path().string());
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

void writeBmp(const std::string& path, const Raster& raster)
{
    int width = raster.getWidth();
    int height = raster.getHeight();
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, and (15 + 3) / 4 * 4
    // gives 16.
    int rowBytes = (width * 3 + 3) / 4 * 4;
    std::uint32_t dataSize = std::uint32_t(rowBytes * height);
    std::vector<std::uint8_t> out;
    // BMP numbers are little-endian, so the low byte goes first whatever the host's byte order.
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
    // Pixels start at byte 54, after the 14-byte file header and the 40-byte info header.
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
    // A positive height in the header means that the bottom row comes first.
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

void writeSvg(const std::string& path, const Raster& raster)
{
    const int width = raster.getWidth();
    const int height = raster.getHeight();
    // Drawing units are raster pixels and the stated size is 8 times that: 16 x 16 pixels give a
    // 128 x 128 picture.
    std::string svg = Format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
                             "viewBox=\"0 0 {2} {3}\" shape-rendering=\"crispEdges\">\n")
                      << width * 8 << height * 8 << width << height;
    for (int y = 0; y < height; y++) {
        // One rectangle per run of equal pixels keeps the file small.
        for (int x = 0; x < width;) {
            int run = 1;
            while (x + run < width && raster.at(x + run, y) == raster.at(x, y)) {
                run++;
            }
            if (!raster.isTransparent(x, y)) {
                const Color& c = raster.at(x, y);
                // Seven characters such as #ff8000 and the closing zero fill this exactly.
                char colour[8];
                std::snprintf(colour, sizeof(colour), "#%02x%02x%02x", c.r, c.g, c.b);
                svg += Format("<rect x=\"{0}\" y=\"{1}\" width=\"{2}\" height=\"1\" fill=\"{3}\"/>\n")
                       << x << y << run << colour;
            }
            // Also skips transparent runs, which get no rectangle; run is at least 1, so the loop
            // moves on.
            x += run;
        }
    }
    svg += "</svg>\n";
    writeTextFile(path, svg);
}

void makeDirectories(const std::string& path)
{
    std::error_code error;
    // A folder that already exists is no error here.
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
    // A stream that failed to open stays failed through write, so this test catches that case as
    // well.
    if (!out) {
        KORVO_THROW(IoException, Format("Unable to write file: {0}") << path);
    }
}

void writeTextFile(const std::string& path, const std::string& text)
{
    // The binary writer keeps the line ends of the text unchanged on every platform.
    writeBinaryFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

} // namespace Korvo::Assets

/*
 * Converts between 24-bit run-length encoded TGA files and an Image in memory. Loading decodes the
 * packets into a separate pixel array, hands it to the image once complete, and then turns the
 * rows over if the header does not mark the top row as first. Saving builds the whole file in
 * memory and opens the target only afterwards, so an image with too few pixels is refused before
 * the file is touched.
 */
#include "base/Util.h"

#include "base/DataFile.h"

#include "base/Exception.h"
#include "base/File.h"
#include "base/Format.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Korvo {
namespace Util {

namespace {

const std::uint64_t TGA_HEADER_SIZE = 18;
const std::uint8_t TGA_RLE_TRUE_COLOR = 10;
const std::uint8_t TGA_TOP_ROW_FIRST = 32;
// A run packet is the densest encoding: 4 bytes for up to 128 pixels.
const std::uint64_t TGA_MAX_PACKET_PIXELS = 128;
// One packet byte and one three-byte pixel. A raw packet is no smaller, as it holds at least one
// pixel too.
const std::uint64_t TGA_RUN_PACKET_BYTES = 4;

// The file stores blue, green, red. Only exact black becomes transparent; a pixel of 1, 0, 0 stays
// opaque.
Color targaPixel(const std::uint8_t* bgr)
{
    if (bgr[0] == 0 && bgr[1] == 0 && bgr[2] == 0) {
        return Color(0, 0, 0, 0);
    }
    return Color(bgr[2], bgr[1], bgr[0], 255);
}

void flipRows(Image& image)
{
    // bottom is one past the row to swap, so a height of 0 ends the loop without wrapping below
    // zero. With 5 rows, 0 and 4 then 1 and 3 change places and the middle one stays.
    for (std::uint64_t top = 0, bottom = image.height; top + 1 < bottom; ++top, --bottom) {
        std::swap_ranges(image.data.begin() + top * image.width, image.data.begin() + (top + 1) * image.width,
                         image.data.begin() + (bottom - 1) * image.width);
    }
}

void appendPixel(std::vector<std::uint8_t>& out, const Color& color)
{
    out.push_back(color.b);
    out.push_back(color.g);
    out.push_back(color.r);
}

} // namespace

namespace {

void readTarga(const std::string& path, Image& image)
{
    File file(path, File::Mode::Binary, File::Access::Read);
    std::uint8_t header[TGA_HEADER_SIZE];
    file.read(header, 1, TGA_HEADER_SIZE);

    // Sizes are two bytes, low byte first: 64 and 1 give 64 + 256 = 320.
    const std::uint64_t width = header[12] | (header[13] << 8);
    const std::uint64_t height = header[14] | (header[15] << 8);
    const std::uint64_t pixelCount = width * height;

    // Refuse a header that promises more pixels than the rest of the file could
    // encode before the pixel array is allocated: a damaged 65535 × 65535 header
    // would otherwise ask for 16 GiB.
    const long fileSize = File::getSize(path);
    const std::uint64_t available =
        fileSize > long(TGA_HEADER_SIZE) ? static_cast<std::uint64_t>(fileSize) - TGA_HEADER_SIZE : 0;
    // Rounds up: 300 pixels need (300 + 127) / 128 = 3 packets, so at least 12 bytes must follow
    // the header.
    const std::uint64_t packetsNeeded = (pixelCount + TGA_MAX_PACKET_PIXELS - 1) / TGA_MAX_PACKET_PIXELS;
    if (available / TGA_RUN_PACKET_BYTES < packetsNeeded) {
        KORVO_THROW(IoException, "Insufficient data in input stream");
    }

    std::vector<Color> pixels(pixelCount);
    std::uint64_t filled = 0;
    std::uint8_t raw[3 * TGA_MAX_PACKET_PIXELS];
    while (filled < pixelCount) {
        std::uint8_t packet;
        file.read(&packet, 1, 1);
        const bool run = packet >= 128;
        // The low seven bits hold the count less one: 130 is a run of 3 pixels, 2 a raw packet of
        // 3.
        const std::uint64_t count = (packet & 127u) + 1;
        // Checked before the pixels are written, since a packet may claim up to 128 however few
        // are left in the array.
        if (count > pixelCount - filled) {
            KORVO_THROW(IoException, Format("Image data runs past the end of the image: {0}") << path);
        }
        if (run) {
            file.read(raw, 3, 1);
            std::fill_n(pixels.begin() + filled, count, targaPixel(raw));
        } else {
            file.read(raw, 3, count);
            for (std::uint64_t i = 0; i < count; ++i) {
                pixels[filled + i] = targaPixel(raw + 3 * i);
            }
        }
        filled += count;
    }
    file.close();

    // The image changes only from here on, so a read that raises above leaves the caller's picture
    // as it was.
    image.width = width;
    image.height = height;
    image.data = std::move(pixels);
    if ((header[17] & TGA_TOP_ROW_FIRST) == 0) {
        flipRows(image);
    }
}

} // namespace

// A damaged picture is reported with its path, so the player knows which file to mend.
void loadTargaImage(const std::string& path, Image& image)
{
    DataFile::read(path, [&] { readTarga(path, image); });
}

void saveTarga(const std::string& path, const Image& image)
{
    const std::uint64_t pixelCount = image.width * image.height;
    if (image.data.size() < pixelCount) {
        KORVO_THROW(IoException, Format("Image holds fewer pixels than its size: {0}") << path);
    }

    std::vector<std::uint8_t> out(TGA_HEADER_SIZE, 0);
    out[2] = TGA_RLE_TRUE_COLOR;
    out[12] = static_cast<std::uint8_t>(image.width & 0xff);
    out[13] = static_cast<std::uint8_t>((image.width >> 8) & 0xff);
    out[14] = static_cast<std::uint8_t>(image.height & 0xff);
    out[15] = static_cast<std::uint8_t>((image.height >> 8) & 0xff);
    out[16] = 24;

    const std::vector<Color>& pixels = image.data;
    std::uint64_t at = 0;
    while (at < pixelCount) {
        const std::uint64_t remaining = pixelCount - at;
        const std::uint64_t limit = std::min(remaining, TGA_MAX_PACKET_PIXELS);
        std::uint64_t count = 1;
        // A run is worth starting only for an equal pair; the test on remaining keeps at + 1
        // inside the image.
        if (remaining >= 2 && pixels[at] == pixels[at + 1]) {
            while (count < limit && pixels[at + count] == pixels[at]) {
                ++count;
            }
            // A run holds 2 to 128 pixels here, giving 129 to 255, the values readTarga() takes as
            // runs.
            out.push_back(static_cast<std::uint8_t>(127 + count));
            appendPixel(out, pixels[at]);
        } else {
            // The repeated pixel begins the next packet, so an equal pair can end
            // up split across two raw packets; readers do not mind.
            while (count < limit && pixels[at + count] != pixels[at + count - 1]) {
                // For pixels A B C C the raw packet takes A B C, and the last C goes into a packet
                // of its own.
                ++count;
            }
            out.push_back(static_cast<std::uint8_t>(count - 1));
            for (std::uint64_t i = 0; i < count; ++i) {
                appendPixel(out, pixels[at + i]);
            }
        }
        at += count;
    }

    File file(path, File::Mode::Binary, File::Access::Write);
    file.write(out.data(), 1, out.size());
    file.close();
}

} // namespace Util
} // namespace Korvo

/*
 * Checks loading and saving of Targa images by building files byte by byte and comparing the
 * decoded pixels or the written bytes. A file is an 18-byte header followed by packets: a header
 * byte below 128 announces that many plus one separate pixels, one from 128 up announces a single
 * pixel repeated that number less 127 times. The fixture writes each input to a temporary folder
 * and reads each output back from it.
 */
#include "base/Util.h"
#include "base/Exception.h"
#include "support/ErrorMessage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace Korvo;
using Korvo::Testing::messageOf;
using Korvo::Testing::TempDir;

namespace {

using Bytes = std::vector<std::uint8_t>;

const Color RED(255, 0, 0);
const Color BLUE(0, 0, 255);
const Color CLEAR(0, 0, 0, 0);

// Width and height are stored low byte first, so 300 becomes 0x2c, 0x01. The descriptor decides
// which row comes first; 0 means the bottom one.
Bytes header(std::uint16_t width, std::uint16_t height, std::uint8_t descriptor = 0)
{
    Bytes bytes(18, 0);
    bytes[2] = 10;
    bytes[12] = width & 0xff;
    bytes[13] = width >> 8;
    bytes[14] = height & 0xff;
    bytes[15] = height >> 8;
    bytes[16] = 24;
    bytes[17] = descriptor;
    return bytes;
}

Bytes operator+(Bytes bytes, const Bytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}

// Pixels are stored blue first and without alpha, so two colours that differ only in alpha give
// the same bytes.
Bytes bgr(const Color& color)
{
    return {color.b, color.g, color.r};
}

std::string text(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

Bytes bytesOf(const std::string& data)
{
    return Bytes(data.begin(), data.end());
}

// The size is not checked against the pixel count, which lets a test build an image that holds too
// few.
Image imageOf(std::uint64_t width, std::uint64_t height, std::vector<Color> pixels)
{
    Image image;
    image.width = width;
    image.height = height;
    image.data = std::move(pixels);
    return image;
}

class TargaTest : public ::testing::Test
{
protected:
    // Uses the same file name for each load, so a second call in a test replaces the first file.
    Image load(const Bytes& file)
    {
        Image image;
        Util::loadTargaImage(temp.write("in.tga", text(file)), image);
        return image;
    }

    Bytes save(const Image& image)
    {
        Util::saveTarga(temp.file("out.tga"), image);
        return bytesOf(temp.read(temp.file("out.tga")));
    }

    TempDir temp;
};

} // namespace

TEST_F(TargaTest, BottomRowFirstIsFlippedAndBlackBecomesTransparent)
{
    // 129 repeats red twice for the bottom row, and 1 announces two separate pixels, blue and
    // black, for the top row. Loaded images hold the top row first, so blue and the now
    // transparent black lead.
    Bytes file = header(2, 2) + Bytes{129} + bgr(RED) + Bytes{1} + bgr(BLUE) + bgr(Color::BLACK);
    const Image image = load(file);
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(image.data, (std::vector<Color>{BLUE, CLEAR, RED, RED}));

    file[17] = 32; // top row stored first: kept as it is
    EXPECT_EQ(load(file).data, (std::vector<Color>{RED, RED, BLUE, CLEAR}));
}

TEST_F(TargaTest, RunHeaderCounts)
{
    const Color grey(7, 8, 9);
    // 255 is the longest run, 128 pixels, and 128 the shortest, one pixel; together they fill the
    // width of 129.
    const Bytes longest = header(129, 1) + Bytes{255} + bgr(grey) + Bytes{128} + bgr(RED);
    std::vector<Color> expected(128, grey);
    expected.push_back(RED);
    EXPECT_EQ(load(longest).data, expected);

    // Packets run on across row ends.
    const Bytes acrossRows =
        header(2, 3, 32) + Bytes{130} + bgr(grey) + Bytes{2} + bgr(RED) + bgr(BLUE) + bgr(RED);
    EXPECT_EQ(load(acrossRows).data, (std::vector<Color>{grey, grey, grey, RED, BLUE, RED}));
}

TEST_F(TargaTest, EmptyImage)
{
    // With no width there are no pixels to read, so the header alone is a complete file, and the
    // height is kept.
    const Image image = load(header(0, 500));
    EXPECT_EQ(image.height, 500u);
    EXPECT_TRUE(image.data.empty());
}

TEST_F(TargaTest, DamagedFilesRaiseTheFileErrorAndLeaveTheImageAlone)
{
    // Every message names the damaged file.
    const std::string tooShort = "Insufficient data in input stream (in file " + temp.file("in.tga") + ")";
    const std::string overflow = "Image data runs past the end of the image: " + temp.file("in.tga");
    // A run of three pixels for an image of two.
    const Bytes runPastEnd = header(2, 1) + Bytes{130} + bgr(RED);
    // One pixel and then four more for an image of three: all the bytes are there, so the overflow
    // is reported, not a short file.
    const Bytes rawPastEnd =
        header(3, 1) + Bytes{0} + bgr(RED) + Bytes{3} + bgr(RED) + bgr(RED) + bgr(RED) + bgr(RED);
    // The packet announces four pixels, but the file ends after two.
    const Bytes endsInPacket = header(4, 1) + Bytes{3} + bgr(RED) + bgr(BLUE);
    // A run of two and one separate pixel leave the fourth missing where the next packet should
    // begin.
    const Bytes endsBeforePacket = header(4, 1) + Bytes{129} + bgr(RED) + Bytes{0, 0, 0, 0};
    // 65535 × 65535 would need 16 GiB; its few bytes cannot possibly hold it.
    const Bytes huge = header(65535, 65535) + Bytes{255} + bgr(RED) + Bytes{255} + bgr(RED);
    // 129 pixels need at least two packets of four bytes.
    const Bytes oneByteShort = header(129, 1) + Bytes{255} + bgr(RED) + Bytes{128, 1, 2};

    const std::pair<Bytes, std::string> cases[] = {
        {Bytes(17, 0), tooShort}, {runPastEnd, overflow},       {rawPastEnd, overflow},
        {endsInPacket, tooShort}, {endsBeforePacket, tooShort}, {huge, tooShort},
        {oneByteShort, tooShort},
    };
    for (const auto& c : cases) {
        // Filled beforehand so that the checks below can tell a failed load from one that already
        // changed the caller's image.
        Image image = imageOf(1, 1, {BLUE});
        EXPECT_EQ(
            messageOf<IoException>([&] { Util::loadTargaImage(temp.write("in.tga", text(c.first)), image); }),
            c.second);
        EXPECT_EQ(image.width, 1u);
        EXPECT_EQ(image.data, std::vector<Color>{BLUE});
    }
}

TEST_F(TargaTest, MissingFile)
{
    Image image;
    EXPECT_EQ(messageOf<IoException>([&] { Util::loadTargaImage(temp.file("none.tga"), image); }),
              "Unable to open file: " + temp.file("none.tga"));
    EXPECT_EQ(messageOf<IoException>([&] { Util::saveTarga(temp.file("no/dir.tga"), imageOf(1, 1, {RED})); }),
              "Unable to open file: " + temp.file("no/dir.tga"));
}

TEST_F(TargaTest, SavedHeader)
{
    const Bytes file = save(imageOf(300, 1, std::vector<Color>(300, RED)));
    const Bytes expectedHeader = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x2c, 0x01, 1, 0, 24, 0};
    ASSERT_GE(file.size(), 18u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 18), expectedHeader);
}

TEST_F(TargaTest, SavedPackets)
{
    const Color a(1, 2, 3), b(4, 5, 6), c(7, 8, 9);
    std::vector<Color> distinct;
    for (int i = 0; i < 200; ++i) {
        distinct.push_back(Color(i, 1, 2));
    }
    Bytes distinctPackets{127};
    for (int i = 0; i < 128; ++i) {
        distinctPackets = distinctPackets + bgr(distinct[i]);
    }
    // 200 pixels split into packets of 128 and 72, whose header bytes are one less than their
    // counts.
    distinctPackets = distinctPackets + Bytes{71};
    for (int i = 128; i < 200; ++i) {
        distinctPackets = distinctPackets + bgr(distinct[i]);
    }

    struct Case
    {
        const char* name;
        std::vector<Color> pixels;
        Bytes packets;
    };
    // 300 equal pixels split into runs of 128, 128 and 44, and 44 + 127 gives 171. In "A B B C"
    // the equal pair does not become a run: it ends one packet and starts the next.
    const Case cases[] = {
        {"300 equal", std::vector<Color>(300, a),
         Bytes{255} + bgr(a) + Bytes{255} + bgr(a) + Bytes{171} + bgr(a)},
        {"A B B C", {a, b, b, c}, Bytes{1} + bgr(a) + bgr(b) + Bytes{1} + bgr(b) + bgr(c)},
        {"A A B", {a, a, b}, Bytes{129} + bgr(a) + Bytes{0} + bgr(b)},
        {"single", {c}, Bytes{0} + bgr(c)},
        {"200 distinct", distinct, distinctPackets},
        // Alpha takes part in the comparison but is not written.
        {"alpha differs", {Color(1, 2, 3, 255), Color(1, 2, 3, 0)}, Bytes{1} + bgr(a) + bgr(a)},
    };
    for (const Case& testCase : cases) {
        const Bytes file = save(imageOf(testCase.pixels.size(), 1, testCase.pixels));
        EXPECT_EQ(Bytes(file.begin() + 18, file.end()), testCase.packets) << testCase.name;
    }
}

TEST_F(TargaTest, SavedImageLoadsBackUpsideDown)
{
    // Saved rows are marked bottom row first, as screenshots hold them.
    const Color grey(9, 9, 9);
    std::vector<Color> pixels;
    for (int i = 0; i < 12; ++i) {
        // Equal and differing neighbours are mixed so that both kinds of packet take part; i stays
        // below 12, so i * 20 fits a byte.
        pixels.push_back(i % 5 == 0 ? grey : Color(i * 20, 255 - i, 3));
    }
    pixels.push_back(Color::BLACK);
    pixels.push_back(Color::BLACK);
    pixels.push_back(grey);
    const Image original = imageOf(5, 3, pixels);
    Util::saveTarga(temp.file("round.tga"), original);

    Image loaded;
    Util::loadTargaImage(temp.file("round.tga"), loaded);
    ASSERT_EQ(loaded.width, 5u);
    ASSERT_EQ(loaded.height, 3u);
    for (std::uint64_t y = 0; y < 3; ++y) {
        for (std::uint64_t x = 0; x < 5; ++x) {
            // Row y of the loaded image is row 2 - y of the saved one, and black comes back
            // transparent as loading makes it.
            Color expected = original.data[(2 - y) * 5 + x];
            if (expected == Color::BLACK) {
                expected = CLEAR;
            }
            EXPECT_EQ(loaded.data[y * 5 + x], expected) << x << "," << y;
        }
    }
}

TEST_F(TargaTest, SavingMorePixelsThanTheImageHoldsIsRefused)
{
    EXPECT_EQ(messageOf<IoException>([&] {
                  // Two by two needs four pixels and three are given. Saving must notice this
                  // instead of reading past the end of the data.
                  save(imageOf(2, 2, {RED, RED, RED}));
              }),
              "Image holds fewer pixels than its size: " + temp.file("out.tga"));
}

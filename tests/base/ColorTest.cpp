/*
 * Checks how colours are parsed, scaled, drawn at random and hashed, comparing whole Color values
 * so that alpha is tested along with the other channels. The random test reseeds the shared
 * engine, so its result depends on the order of the draws.
 */
#include "base/Color.h"
#include "base/Exception.h"
#include "base/math/Math.h"

#include <gtest/gtest.h>

#include <unordered_map>

using namespace Korvo;

TEST(ColorTest, FromStringReadsLowerCaseHexPairs)
{
    struct Case
    {
        const char* text;
        Color expected;
    };
    const Case cases[] = {
        {"ff8000", Color(255, 128, 0, 255)},
        {"000000", Color(0, 0, 0, 255)},
        {"0a0b0c", Color(10, 11, 12, 255)},
        {"ffffff99", Color(255, 255, 255, 255)}, // only six characters are read
        // Upper case is not hexadecimal: 'F' counts as its code minus '0' (22).
        {"F00000", Color(static_cast<std::uint8_t>(22 * 16), 0, 0, 255)},
    };
    for (const auto& c : cases) {
        // Starts from a non-zero colour with alpha 4, so an expected alpha of 255 shows that
        // parsing sets it.
        Color color(1, 2, 3, 4);
        EXPECT_EQ(color.fromString(c.text), c.expected) << c.text;
    }
}

TEST(ColorTest, ShortStringIsDataError)
{
    for (const char* text : {"", "fff", "12345"}) {
        Color color;
        EXPECT_THROW(color.fromString(text), DataException) << text;
    }
}

TEST(ColorTest, ScaleTruncatesAndKeepsAlpha)
{
    // Halves are cut off, not rounded: 255 gives 127, 101 gives 50 and 3 gives 1.
    EXPECT_EQ(Color(255, 101, 3, 7).scale(0.5f), Color(127, 50, 1, 7));
    EXPECT_EQ(Color(200, 200, 200, 200).scale(2.0f), Color(255, 255, 255, 200));
    EXPECT_EQ(Color(200, 200, 200, 200).scale(-1.0f), Color(0, 0, 0, 200));
}

TEST(ColorTest, RandomDrawsBlueGreenRedOpaque)
{
    Math::randomEngine.seed(99);
    // Separate statements fix the order of the draws; as constructor arguments they could run in
    // any order.
    const int blue = Math::random(0, 255);
    const int green = Math::random(0, 255);
    const int red = Math::random(0, 255);
    Math::randomEngine.seed(99);
    EXPECT_EQ(Color::random(), Color(red, green, blue, 255));
}

TEST(ColorTest, HashSeparatesChannels)
{
    std::unordered_map<Color, int, ColorHash> map;
    map[Color(1, 2, 3, 4)] = 1;
    map[Color(4, 3, 2, 1)] = 2;
    map[Color(1, 2, 3, 255)] = 3;
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map[Color(1, 2, 3, 4)], 1);
    EXPECT_NE(ColorHash()(Color(1, 2, 3, 4)), ColorHash()(Color(1, 2, 3, 255)));
}

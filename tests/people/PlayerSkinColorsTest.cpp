/*
 * Checks how a nine-part set of player colours is filled: from one colour, at random, from a name,
 * and from a JSON file. The tests read the set back by index, so they also fix the order of the
 * parts, with the hair at 0 and 1 and the face at 8. Random colours come from the shared engine
 * Math::randomEngine, which a test must seed before it can expect given results. Loading is tried
 * on files written to a temporary folder, and a failed load has to leave the set as it was.
 */
#include "people/PlayerSkinColors.h"
#include "base/Exception.h"
#include "base/math/Math.h"
#include "support/ErrorMessage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>

using namespace Korvo;
using Korvo::Testing::messageOf;
using Korvo::Testing::TempDir;

namespace {

// The folder keeps its trailing slash, because load takes folder and file name as two strings; the
// tests below add a slash to the temporary folder in the same way.
const std::string ANNA = KORVO_FIXTURES_DIR "/profiles/Anna/";

// Copies the parts into a vector, so that one EXPECT_EQ compares the whole set, order included.
std::vector<Color> partsOf(const PlayerSkinColors& colors)
{
    std::vector<Color> parts;
    for (std::size_t part = 0; part < PlayerSkinColors::PARTS; ++part) {
        parts.push_back(colors[part]);
    }
    return parts;
}

// A skin.json with every part valid except the one replaced.
std::string skinWith(const std::string& key, const std::string& valueText)
{
    std::string text = "{";
    for (const char* name : PlayerSkinColors::KEYS) {
        if (name == key) {
            // An empty valueText leaves the key out altogether. An empty colour is a different
            // case and has to be passed with its own pair of quotes.
            if (!valueText.empty()) {
                text += "\"" + key + "\": " + valueText + ",";
            }
        } else {
            text += "\"" + std::string(name) + "\": \"102030\",";
        }
    }
    // Each entry ends in a comma, so the last comma is overwritten by the closing brace. This
    // needs at least one entry: with none, the opening brace would be overwritten instead.
    text.back() = '}';
    return text;
}

} // namespace

TEST(PlayerSkinColorsTest, ConstructedFromNothingOrOneColor)
{
    EXPECT_EQ(partsOf(PlayerSkinColors()), std::vector<Color>(9, Color::BLACK));
    EXPECT_EQ(partsOf(PlayerSkinColors(Color(1, 2, 3, 4))), std::vector<Color>(9, Color(1, 2, 3, 4)));
}

TEST(PlayerSkinColorsTest, MakeRandomDrawsHairFaceBodyTrousersShoesInOrder)
{
    // The expected draws are taken from the same seed that makeRandom gets below. The engine
    // yields one sequence, so these five draws must stay in the order makeRandom uses: hair, face,
    // body, trousers, shoes.
    Math::randomEngine.seed(4711);
    const int hair = Math::random(6);
    const int face = Math::random(3);
    const Color body = Color::random();
    const Color trousers = Color::random();
    const Color shoes = Color::random();

    const Color hairs[] = {Color(255, 255, 0), Color(106, 72, 0), Color(51, 0, 0),
                           Color(240, 0, 0),   Color(0, 187, 0),  Color(106, 72, 80)};
    const Color faces[] = {Color(255, 145, 172), Color(255, 216, 116), Color(153, 0, 0)};

    Math::randomEngine.seed(4711);
    // Starting from white instead of the default black lets the comparison catch a part that
    // makeRandom leaves untouched.
    PlayerSkinColors colors(Color::WHITE);
    colors.makeRandom();
    // One body colour serves four parts: 3 and 5 take it in full, 2 and 4 at half brightness.
    const Color half = body.scale(0.5f);
    EXPECT_EQ(partsOf(colors), (std::vector<Color>{hairs[hair], hairs[hair].scale(0.5f), half, body, half,
                                                   body, trousers, shoes, faces[face]}));
}

TEST(PlayerSkinColorsTest, MakeRandomUsesEveryTableColorAndHalvesTheHairBottom)
{
    // The table colours once more, packed as 0xRRGGBB: 0x6a4800 is Color(106, 72, 0).
    const std::set<std::uint32_t> hairs = {0xffff00, 0x6a4800, 0x330000, 0xf00000, 0x00bb00, 0x6a4850};
    const std::set<std::uint32_t> faces = {0xff91ac, 0xffd874, 0x990000};
    // Red goes to bits 16 to 23, green to 8 to 15 and blue to 0 to 7, which gives the sets a key
    // they can order. Alpha is dropped, so the loop checks it separately.
    auto rgb = [](const Color& c) { return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b; };
    std::set<std::uint32_t> hairsSeen;
    std::set<std::uint32_t> facesSeen;
    Math::randomEngine.seed(1);
    // With six hair colours at equal odds, a given one is missed in 500 draws with probability
    // (5/6)^500, practically zero, and the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 500; ++i) {
        PlayerSkinColors colors;
        colors.makeRandom();
        hairsSeen.insert(rgb(colors[0]));
        facesSeen.insert(rgb(colors[8]));
        EXPECT_EQ(colors[1], colors[0].scale(0.5f));
        EXPECT_EQ(colors[2], colors[3].scale(0.5f));
        EXPECT_EQ(colors[4], colors[5].scale(0.5f));
        EXPECT_EQ(colors[3], colors[5]);
        for (std::size_t part = 0; part < PlayerSkinColors::PARTS; ++part) {
            EXPECT_EQ(colors[part].a, 255);
        }
    }
    // Comparing whole sets works both ways: a table colour that is never drawn fails, and so does
    // a colour outside the table.
    EXPECT_EQ(hairsSeen, hairs);
    EXPECT_EQ(facesSeen, faces);
}

TEST(PlayerSkinColorsTest, LoadReadsEveryPartByItsKey)
{
    PlayerSkinColors colors;
    colors.load(ANNA, "skin.json");
    // All nine values differ, so two keys read into each other's part would show.
    EXPECT_EQ(partsOf(colors),
              (std::vector<Color>{Color(255, 128, 0), Color(10, 11, 12), Color(0, 0, 0), Color(255, 255, 255),
                                  Color(0x12, 0x34, 0x56), Color(0xab, 0xcd, 0xef), Color(127, 0, 128),
                                  Color(1, 2, 3), Color(0xfe, 0xdc, 0xba)}));
}

TEST(PlayerSkinColorsTest, BadColorsAndKeysAreErrorsNamingTheFile)
{
    struct Case
    {
        const char* key;
        const char* value; // as written in the file; empty leaves the key out
        std::string message;
    };
    const std::string digits = ": expected six hexadecimal digits 0-9 and a-f";
    // The first six are strings that are not colours: wrong length, capitals, a letter past f, a
    // space. The others fail as JSON properties. 16711680 equals 0xff0000, yet a number is refused
    // even though its value would make a colour.
    const Case cases[] = {
        {"face", "\"fff\"", "Invalid color \"fff\" for face" + digits},
        {"face", "\"\"", "Invalid color \"\" for face" + digits},
        {"shoes", "\"FF0000\"", "Invalid color \"FF0000\" for shoes" + digits},
        {"hairTop", "\"ff00gg\"", "Invalid color \"ff00gg\" for hairTop" + digits},
        {"hairTop", "\"ff 000\"", "Invalid color \"ff 000\" for hairTop" + digits},
        {"trousers", "\"ff000080\"", "Invalid color \"ff000080\" for trousers" + digits},
        {"bodyInner", "16711680", "Invalid JSON value type - expected: String, got: Number"},
        {"bodyInner", "null", "Invalid JSON value type - expected: String, got: Null"},
        {"handOuter", "", "Property handOuter not found"},
    };
    TempDir temp;
    for (const Case& c : cases) {
        const std::string path = temp.write("skin.json", skinWith(c.key, c.value));
        // None of the valid entries in the file is red, so a part taken over before the error
        // would show in the last check of the loop.
        PlayerSkinColors colors(Color::RED);
        const std::string expected = c.message + " (in file " + path + ")";
        // rfind with position 0 tests for a prefix. The message decides which exception is due:
        // DataException for a string that is no colour, JsonException for a missing or mistyped
        // property.
        if (c.message.rfind("Invalid color", 0) == 0) {
            EXPECT_EQ(messageOf<DataException>([&] { colors.load(temp.path().string() + "/", "skin.json"); }),
                      expected);
        } else {
            EXPECT_EQ(messageOf<JsonException>([&] { colors.load(temp.path().string() + "/", "skin.json"); }),
                      expected);
        }
        EXPECT_EQ(colors, PlayerSkinColors(Color::RED)) << c.value;
    }

    // The counterpart to the bad cases: lower-case letters are accepted, and the filler 102030
    // reads as 0x10, 0x20, 0x30.
    const std::string valid = temp.write("skin.json", skinWith("face", "\"a0b0c0\""));
    PlayerSkinColors colors;
    colors.load(temp.path().string() + "/", "skin.json");
    EXPECT_EQ(colors[8], Color(0xa0, 0xb0, 0xc0));
    EXPECT_EQ(colors[0], Color(0x10, 0x20, 0x30));

    EXPECT_EQ(messageOf<IoException>([&] { colors.load(temp.path().string() + "/", "none.json"); }),
              "Unable to open file: " + temp.file("none.json"));
    // The closing brace is missing, so the text ends too soon. That is reported as an IoException,
    // not as a JsonException.
    temp.write("skin.json", "{\"hairTop\": \"ffffff\"");
    EXPECT_EQ(messageOf<IoException>([&] { colors.load(temp.path().string() + "/", "skin.json"); }),
              "Insufficient data in input stream (in file " + temp.file("skin.json") + ")");
}

TEST(PlayerSkinColorsTest, ANameAlwaysWearsTheSameColours)
{
    PlayerSkinColors first;
    Math::randomEngine.seed(1);
    first.makeFromName("Ada");
    // The engine is copied after the call and later compared with one freshly seeded with 1, which
    // matches if makeFromName has drawn nothing.
    const auto engine = Math::randomEngine;
    Math::randomEngine.seed(99);
    PlayerSkinColors again(Color::WHITE);
    again.makeFromName("Ada");
    EXPECT_EQ(first, again);
    Math::randomEngine.seed(1);
    EXPECT_EQ(Math::randomEngine, engine) << "the program's random source is left alone";

    // Fixed by the hash's definition, not by the build: worked out by hand
    // (FNV-1a, then splitmix64) for this name.
    const Color body(122, 149, 168);
    // 149 is odd, so its half depends on how scale rounds. Going through scale keeps the
    // expectation independent of that.
    const Color half = body.scale(0.5f);
    EXPECT_EQ(partsOf(first),
              (std::vector<Color>{Color(240, 0, 0), Color(240, 0, 0).scale(0.5f), half, body, half, body,
                                  Color(24, 255, 193), Color(65, 47, 27), Color(153, 0, 0)}));
}

TEST(PlayerSkinColorsTest, MostNamesWearColoursOfTheirOwn)
{
    auto rgb = [](const Color& c) { return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b; };
    std::set<std::uint32_t> bodies;
    std::set<std::uint32_t> hairs;
    std::set<std::uint32_t> faces;
    const int names = 300;
    for (int i = 0; i < names; ++i) {
        PlayerSkinColors colors;
        colors.makeFromName("P" + std::to_string(i));
        bodies.insert(rgb(colors[3]));
        hairs.insert(rgb(colors[0]));
        faces.insert(rgb(colors[8]));
        EXPECT_EQ(colors[3], colors[5]);
        EXPECT_EQ(colors[2], colors[3].scale(0.5f));
    }
    // Two names may happen to share a body colour, so up to five repeats among the 300 are
    // accepted.
    EXPECT_GE(bodies.size(), std::size_t(names - 5));
    // Hair and face come from a handful of colours, so repeats are certain; what counts is that
    // each choice turns up.
    EXPECT_EQ(hairs.size(), 6u);
    EXPECT_EQ(faces.size(), 3u);
    PlayerSkinColors upper;
    PlayerSkinColors lower;
    // Compares what the two calls return: the case of the letters matters.
    EXPECT_NE(upper.makeFromName("ADA"), lower.makeFromName("ada"));
}

/*
 * Tests text drawing from the cache of rendered texts up to the printed quad. A text is rendered
 * once into a texture, kept in a least-recently-used cache shared by the process, and drawn as one
 * quad whose size follows from the number of characters. The recording renderer lets the tests
 * count the textures created and freed, so a text rendered twice or a texture never released shows
 * up. Further tests cover files that are no fonts, UTF-8 names, missing glyphs and very long
 * texts.
 */
#include "platform/Font.h"
#include "base/Exception.h"
#include "platform/LruFontCache.h"
#include "support/ConsoleLog.h"
#include "support/DrawingFixture.h"
#include "support/FifoWatchdog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Korvo;
using Korvo::Testing::DrawingFixture;
using Korvo::Testing::TEST_FONT_FILE;

namespace {

class FontTest : public ::testing::Test, public DrawingFixture
{
};

std::string numbered(int i)
{
    return "text " + std::to_string(i);
}

} // namespace

TEST(LruFontCacheTest, EvictsTheLeastRecentlyUsedBeyondCapacity)
{
    LruFontCache cache;
    // The id equals the number in the text, so a texture can be traced to its entry. insert
    // returns nothing as long as no entry has to go.
    for (std::uint32_t i = 1; i <= 50; ++i) {
        EXPECT_FALSE(cache.insert(numbered(int(i)), Texture{0, i}));
    }
    // Looking an entry up makes it the most recently used one.
    ASSERT_NE(cache.find(numbered(1)), nullptr);
    for (std::uint32_t i = 51; i <= 100; ++i) {
        EXPECT_FALSE(cache.insert(numbered(int(i)), Texture{0, i}));
    }
    EXPECT_EQ(cache.size(), LruFontCache::CAPACITY);

    // The cache is full at 100 entries. Text 1 is the oldest insertion but was looked up after
    // text 50, so text 2 is now the least recently used.
    const auto evicted = cache.insert(numbered(101), Texture{0, 101});
    ASSERT_TRUE(evicted);
    EXPECT_EQ(evicted->text, numbered(2));
    EXPECT_EQ(evicted->texture.id, 2u);
    EXPECT_EQ(cache.find(numbered(2)), nullptr);
    ASSERT_NE(cache.find(numbered(1)), nullptr);
    EXPECT_EQ(cache.find(numbered(1))->id, 1u);
    EXPECT_EQ(cache.size(), LruFontCache::CAPACITY);
    // The front is the most recently used entry: looking up text 1 just now moved it ahead of text
    // 101.
    EXPECT_EQ(cache.getEntries().front().text, numbered(1));
}

TEST(LruFontCacheTest, ReplacingAndClearingHandBackTheTextures)
{
    LruFontCache cache;
    cache.insert("a", Texture{0, 1});
    cache.insert("b", Texture{0, 2});
    // Inserting under a known text swaps the texture and hands back the old one, id 1, so the
    // caller can free it. The count stays at two.
    const auto replaced = cache.insert("a", Texture{0, 3});
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->texture.id, 1u);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.find("a")->id, 3u);

    const std::vector<Texture> cleared = cache.clear();
    // Collected in a set, so the order in which clear returns the textures does not matter.
    std::set<std::uint32_t> ids;
    for (const Texture& texture : cleared) {
        ids.insert(texture.id);
    }
    EXPECT_EQ(ids, (std::set<std::uint32_t>{2, 3}));
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.find("b"), nullptr);
}

TEST_F(FontTest, LoadAnnouncesTheFileAndAMissingFileIsAFontException)
{
    Console console(Console::EXPAND_VARIABLES);
    // Empties the console, so that the comparison sees just the line written by load.
    console.clear();
    Font other;
    other.load(TEST_FONT_FILE, console);
    EXPECT_TRUE(other.isLoaded());
    EXPECT_EQ(Testing::consoleLog(console), std::string("...loading font: ") + TEST_FONT_FILE + "\n");

    try {
        // The font is loaded at this point; the checks after the block show that a failed load
        // leaves it unloaded, not with the old font.
        other.load("no/such/font.ttf", console);
        FAIL() << "no exception";
    } catch (const FontException& e) {
        // The rest of the message is the reason for the failure, whose wording is not fixed here;
        // it just must not be empty.
        const std::string start = "Unable to load font no/such/font.ttf due to error: ";
        EXPECT_EQ(e.getMessage().substr(0, start.size()), start);
        EXPECT_GT(e.getMessage().size(), start.size());
    }
    EXPECT_FALSE(other.isLoaded());
    EXPECT_THROW(other.renderText("x"), FontException);
}

TEST_F(FontTest, OnlyARegularFileIsOpenedAsTheFontAndNothingWaits)
{
    Console console(Console::EXPAND_VARIABLES);
    Testing::TempDir folder;
    // Opening a FIFO for reading normally waits until someone opens it for writing, so a careless
    // load would hang the test.
    Testing::FifoWatchdog watchdog;
    const std::string fifo = (folder.path() / "font.ttf").string();
    watchdog.make(fifo);
    const std::string directory = folder.path().string();
    // Three things that exist but are not regular files. /dev/zero would also deliver bytes
    // without end.
    for (const std::string& path : {fifo, directory, std::string("/dev/zero")}) {
        Font other;
        try {
            other.load(path, console);
            FAIL() << path << ": no exception";
        } catch (const FontException& e) {
            EXPECT_NE(e.getMessage().find("Not a regular file: " + path), std::string::npos)
                << e.getMessage();
        }
        EXPECT_FALSE(other.isLoaded()) << path;
    }
    EXPECT_FALSE(watchdog.blocked()) << "the open waited on the FIFO";
}

TEST_F(FontTest, RendersWhiteTextIntoTheAlphaChannel)
{
    const Texture shortText = font.renderText("Ab");
    const Texture longText = font.renderText("Abcdefgh");
    EXPECT_EQ(shortText.key, 0u);
    ASSERT_NE(shortText.id, 0u);
    EXPECT_NE(shortText.id, longText.id);

    const auto& data = renderer().textures.at(shortText.id);
    EXPECT_EQ(data.alignment, 4);
    EXPECT_EQ(data.filter, TextureFilter::Linear);
    EXPECT_TRUE(data.clamp);
    EXPECT_GT(data.height, 20);
    EXPECT_LT(renderer().textures.at(shortText.id).width, renderer().textures.at(longText.id).width);
    // Four bytes per pixel, with no padding between rows.
    ASSERT_EQ(data.pixels.size(), std::size_t(data.width) * std::size_t(data.height) * 4);

    bool transparent = false;
    bool opaque = false;
    int coloured = 0;
    for (std::size_t i = 0; i < data.pixels.size(); i += 4) {
        // Each comparison counts as 0 or 1, so this totals the pixels whose colour is not pure
        // white. The shape of the letters is in the alpha byte alone, which is why both fully
        // clear and fully solid pixels must occur.
        coloured += data.pixels[i] != 255 || data.pixels[i + 1] != 255 || data.pixels[i + 2] != 255;
        transparent |= data.pixels[i + 3] == 0;
        opaque |= data.pixels[i + 3] == 255;
    }
    EXPECT_EQ(coloured, 0);
    EXPECT_TRUE(transparent);
    EXPECT_TRUE(opaque);
    // renderText bypasses the cache, so the test has to free these textures itself.
    renderer().freeTexture(shortText.id);
    renderer().freeTexture(longText.id);
}

TEST_F(FontTest, CachedTextsAreRenderedOnceAndTheLeastRecentlyUsedIsFreed)
{
    const Texture first = font.getTexture(numbered(0));
    EXPECT_EQ(font.getTexture(numbered(0)), first);
    // Two requests for the same text, but one texture created.
    EXPECT_EQ(renderer().count("createTexture"), 1u);

    for (int i = 1; i < 50; ++i) {
        font.getTexture(numbered(i));
    }
    font.getTexture(numbered(0)); // keeps the first text
    for (int i = 50; i <= 100; ++i) {
        font.getTexture(numbered(i));
    }
    // Texts 0 to 100 are 101 different ones, each rendered once. That is one more than the cache
    // holds, so exactly one was freed.
    EXPECT_EQ(renderer().count("createTexture"), 101u);
    ASSERT_EQ(renderer().count("freeTexture"), 1u);
    // The second texture created belongs to text 1, the oldest entry once text 0 had been asked
    // for again.
    const std::uint32_t secondId = renderer().calls("createTexture")[1].texture;
    EXPECT_EQ(renderer().calls("freeTexture")[0].texture, secondId);
    EXPECT_EQ(renderer().textures.count(secondId), 0u);
    EXPECT_EQ(font.getTexture(numbered(0)), first);

    // The evicted text is rendered again when asked for.
    EXPECT_NE(font.getTexture(numbered(1)).id, secondId);
    EXPECT_EQ(renderer().count("createTexture"), 102u);
}

TEST_F(FontTest, BothPrintFormsDrawOneFlippedQuadWithBlending)
{
    const Color color(10, 20, 30, 40);
    struct Case
    {
        std::function<void()> print;
        Vector position;
        Vector size;
    };
    // A character cell is half as wide as it is high. Five letters are 5 * 8 = 40 wide at the
    // height of 16 that the first form uses, and 5 * 10 = 50 at height 20.
    const std::vector<Case> cases = {
        {[&] { font.print(12, 34, color, "hello"); }, Vector(12, 34, 0), Vector(40, 16, 0)},
        {[&] { font.print(1.5f, 2.5f, 0.25f, color, "hello", 20.0f); }, Vector(1.5f, 2.5f, 0.25f),
         Vector(50, 20, 0)},
    };
    for (const Case& c : cases) {
        renderer().clear();
        c.print();
        std::vector<std::string> order;
        for (const auto& call : renderer().calls()) {
            // Creation is left out, because it happens only when "hello" is first printed and the
            // two cases would differ.
            if (call.depth == 0 && call.operation != "createTexture") {
                order.push_back(call.operation);
            }
        }
        // Blending is switched on for the quad and off again after it, so later drawing is not
        // affected.
        EXPECT_EQ(order, (std::vector<std::string>{"setBlendFunc", "quadXY", "setBlendFunc"}));
        const auto blends = renderer().calls("setBlendFunc");
        ASSERT_EQ(blends.size(), 2u);
        EXPECT_EQ(blends[0].blendFunc, Renderer::BlendFunc::SrcAlpha);
        EXPECT_EQ(blends[1].blendFunc, Renderer::BlendFunc::None);

        const auto quad = renderer().calls("quadXY").at(0);
        EXPECT_EQ(quad.vectors[0], c.position);
        EXPECT_EQ(quad.vectors[1].x, c.size.x);
        EXPECT_EQ(quad.vectors[1].y, c.size.y);
        // The texture is read from y = 1 with an extent of -1, that is from the far edge back,
        // which turns the picture over.
        EXPECT_EQ(quad.vectors[2], Vector(0, 1, 0));
        EXPECT_EQ(quad.vectors[3].x, 1.0f);
        EXPECT_EQ(quad.vectors[3].y, -1.0f);
        EXPECT_TRUE(quad.textured);
        EXPECT_EQ(quad.color, color);
        EXPECT_FALSE(quad.material.alphaTest);
        EXPECT_EQ(quad.texture, font.getTexture("hello").id);
    }
}

TEST_F(FontTest, AnEmptyTextDrawsNothingAndIsNotCached)
{
    font.print(1, 2, Color::WHITE, "");
    font.print(1, 2, 3, Color::WHITE, "", 16.0f);
    EXPECT_TRUE(renderer().calls().empty());
    EXPECT_EQ(LruFontCache::global().size(), 0u);
}

TEST_F(FontTest, TextWidthMatchesThePrintForms)
{
    EXPECT_EQ(Font::getTextWidth("abc", 16), 24);
    // The halving comes last: 3 * 5 / 2 = 7 in whole numbers, whereas halving the height first
    // would give 6.
    EXPECT_EQ(Font::getTextWidth("abc", 5), 7);
    EXPECT_EQ(Font::getTextWidth("abc", 10.0f), 15.0f);
    EXPECT_EQ(Font::getTextWidth("", 16), 0);
}

TEST_F(FontTest, DisposeFreesEveryCachedTextAndCanBeRepeated)
{
    const std::uint32_t a = font.getTexture("a").id;
    const std::uint32_t b = font.getTexture("b").id;
    font.dispose();
    EXPECT_FALSE(font.isLoaded());
    EXPECT_EQ(LruFontCache::global().size(), 0u);
    EXPECT_EQ(renderer().textures.count(a), 0u);
    EXPECT_EQ(renderer().textures.count(b), 0u);
    EXPECT_TRUE(renderer().textures.empty());
    font.dispose();
    // Still two after the second dispose, so no texture is freed twice.
    EXPECT_EQ(renderer().count("freeTexture"), 2u);
}

namespace {

// The pixels of text as the font renders it.
std::vector<std::uint8_t> pixelsOf(DrawingFixture& fixture, const std::string& text)
{
    const Texture texture = fixture.font.renderText(text);
    const auto found = fixture.renderer().textures.find(texture.id);
    // A texture unknown to the renderer gives an empty vector here, whereas widthOf throws in that
    // case.
    return found == fixture.renderer().textures.end() ? std::vector<std::uint8_t>() : found->second.pixels;
}

int widthOf(DrawingFixture& fixture, const std::string& text)
{
    return fixture.renderer().textures.at(fixture.font.renderText(text).id).width;
}

} // namespace

TEST_F(FontTest, NamesAreReadAsUtf8AndEveryCharacterTakesOneCell)
{
    // "ü" is one glyph as wide as "u", not the two Latin-1 glyphs of its bytes.
    EXPECT_EQ(widthOf(*this, "J\xC3\xBCrgen"), widthOf(*this, "Jurgen"));
    EXPECT_NE(pixelsOf(*this, "J\xC3\xBCrgen"), pixelsOf(*this, "Jurgen"));
    // The bytes C3 BC read as Latin-1 would be two characters. The right-hand text spells those
    // two out in UTF-8 and must come out wider.
    EXPECT_LT(widthOf(*this, "J\xC3\xBCrgen"), widthOf(*this, "J\xC3\x83\xC2\xBCrgen"));

    // The cells follow the characters, in both forms and in the widths.
    const std::string name = "\xC3\x89lodie \xD0\x96\xC3\xB1";
    renderer().clear();
    font.print(0, 0, Color::WHITE, name);
    font.print(0.0f, 0.0f, 0.0f, Color::WHITE, name, 10.0f);
    const auto quads = renderer().calls("quadXY");
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].vectors[1].x, 8.0f * 9);
    EXPECT_EQ(quads[1].vectors[1].x, 5.0f * 9);
    EXPECT_EQ(Font::getTextWidth(name, 16), 8 * 9);
}

TEST_F(FontTest, AGlyphTheFontLacksShowsAsTheReplacementMark)
{
    // U+FFFD, the Unicode replacement character, in UTF-8.
    const std::string mark = "\xEF\xBF\xBD";
    // A CJK character, a control character and a broken byte: one mark each.
    for (const std::string lacking : {"\xE4\xB8\xAD", "\t", "\xFF"}) {
        SCOPED_TRACE(lacking);
        EXPECT_EQ(font.shownText("a" + lacking + "b"), "a" + mark + "b");
        const std::vector<std::uint8_t> shown = pixelsOf(*this, "a" + lacking + "b");
        EXPECT_EQ(shown, pixelsOf(*this, "a" + mark + "b"));
        // The mark must really be visible: leaving the character out would give the pixels of
        // "ab".
        EXPECT_NE(shown, pixelsOf(*this, "ab"));
    }
}

TEST_F(FontTest, AMegabyteOfTextIsCutToWhatCanBeShownAndDrawn)
{
    const std::string huge(1 << 20, 'W');
    renderer().clear();
    EXPECT_NO_THROW(font.print(0, 0, Color::WHITE, huge));
    const auto quads = renderer().calls("quadXY");
    ASSERT_EQ(quads.size(), 1u);
    // The quad is as wide as the characters kept, not as the million passed in.
    EXPECT_EQ(quads[0].vectors[1].x, 8.0f * Font::MAX_TEXT_CHARACTERS);
    const auto& texture = renderer().textures.at(quads[0].texture);
    EXPECT_GT(texture.width, 1000);
    EXPECT_LE(texture.width, Font::MAX_TEXTURE_WIDTH);
    // Only the shown part is cached, and a cut never splits a character.
    EXPECT_EQ(LruFontCache::global().getEntries().front().text.size(), Font::MAX_TEXT_CHARACTERS);
    std::string wide;
    // Each character takes two bytes, so a cut at a byte count could fall inside one. There must
    // be more characters than MAX_TEXT_CHARACTERS for any cut to happen.
    for (int i = 0; i < 600; ++i) {
        wide += "\xC3\xA9";
    }
    // The limit counts characters, so twice as many bytes remain.
    EXPECT_EQ(font.shownText(wide), wide.substr(0, 2 * Font::MAX_TEXT_CHARACTERS));
}

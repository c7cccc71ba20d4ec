/*
 * Loads small Targa files from a temporary folder through the texture manager and looks at what
 * reached the recording renderer. Each load uploads new textures and gives them keys that go on
 * counting; the manager keeps track of them until they are disposed of. A Texture is a small value
 * of key and id that callers may copy, so disposal has to go by what the manager still owns, not
 * by what a copy says.
 */
#include "platform/TextureManager.h"
#include "base/Exception.h"
#include "base/Image.h"
#include "base/Util.h"
#include "support/DrawingFixture.h"
#include "support/ErrorMessage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::RendererScope;
using Korvo::Testing::TempDir;

namespace {

Image solid(std::uint64_t width, std::uint64_t height, const Color& color)
{
    Image image;
    image.width = width;
    image.height = height;
    image.data.assign(width * height, color);
    return image;
}

class TextureManagerTest : public ::testing::Test
{
protected:
    TextureManagerTest() : manager(".tga") {}

    // The empty write creates the file and yields its path; saveTarga then fills it.
    void save(const std::string& name, const Image& image) { Util::saveTarga(folder.write(name, ""), image); }

    std::string path() const { return folder.path().string() + "/"; }

    // The first pixel uploaded for a texture.
    Color firstPixel(const Texture& texture) const
    {
        const auto& pixels = scope.renderer.textures.at(texture.id).pixels;
        // Four bytes make one pixel, in the order red, green, blue, alpha.
        return Color(pixels.at(0), pixels.at(1), pixels.at(2), pixels.at(3));
    }

    // Declared before manager and so destroyed after it: the manager's destructor still frees its
    // textures through this renderer.
    RendererScope scope;
    TempDir folder;
    TextureManager manager;
};

} // namespace

TEST_F(TextureManagerTest, ListsImagesInByteOrderOfTheirNamesWithConsecutiveKeys)
{
    save("b.tga", solid(2, 1, Color::GREEN));
    save("a.tga", solid(1, 1, Color::RED));
    save("B.tga", solid(1, 2, Color::BLUE));
    save("a10.tga", solid(1, 1, Color::CYAN));
    save("a2.tga", solid(1, 1, Color::YELLOW));
    folder.write("readme.txt", "not an image");

    const TextureList list = manager.loadList(path(), TextureFilter::Nearest, true);
    ASSERT_EQ(list.size(), 5u);
    // Byte order puts B (66) before a (97), and a.tga before a10.tga because the dot (46) is below
    // 1 (49). a10 precedes a2 since the digits are compared one by one, not as numbers.
    const std::vector<Color> expected = {Color::BLUE, Color::RED, Color::CYAN, Color::YELLOW, Color::GREEN};
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].key, std::uint32_t(i + 1));
        EXPECT_EQ(firstPixel(list[i]), expected[i]) << i;
        const auto& data = scope.renderer.textures.at(list[i].id);
        EXPECT_EQ(data.alignment, 1);
        EXPECT_EQ(data.filter, TextureFilter::Nearest);
        EXPECT_TRUE(data.clamp);
    }
    // B.tga is 1 by 2 and b.tga 2 by 1, so swapped sides would show here.
    EXPECT_EQ(scope.renderer.textures.at(list[0].id).height, 2);
    EXPECT_EQ(scope.renderer.textures.at(list[4].id).width, 2);
    EXPECT_EQ(manager.size(), 5u);

    // Keys go on counting across loads.
    const TextureList again = manager.loadList(path(), TextureFilter::Linear, false);
    // The first load used keys 1 to 5. The same files loaded again get new keys, not the old ones.
    EXPECT_EQ(again.front().key, 6u);
    EXPECT_EQ(scope.renderer.textures.at(again.front().id).filter, TextureFilter::Linear);
    EXPECT_FALSE(scope.renderer.textures.at(again.front().id).clamp);
}

TEST_F(TextureManagerTest, AnEmptyFolderGivesAnEmptyListAndAMissingOneAnIoException)
{
    EXPECT_TRUE(manager.loadList(path(), TextureFilter::Nearest, false).empty());
    EXPECT_EQ(Testing::messageOf<IoException>(
                  [&] { manager.loadList(path() + "missing/", TextureFilter::Nearest, false); }),
              "Invalid directory specified: " + path() + "missing/");
}

TEST_F(TextureManagerTest, ADamagedImageStopsTheLoadButKeepsTheTexturesMadeBeforeIt)
{
    save("a.tga", solid(1, 1, Color::RED));
    // A header that promises 100 pixels, and no pixels.
    std::string header(18, '\0');
    // In a Targa header byte 2 is the image type, 12 and 14 are the low bytes of width and height,
    // and 16 is the bits per pixel: 10 by 10 pixels of 24 bits.
    header[2] = 10;
    header[12] = 10;
    header[14] = 10;
    header[16] = 24;
    folder.write("b.tga", header);

    EXPECT_THROW(manager.loadList(path(), TextureFilter::Nearest, false), IoException);
    // a.tga sorts first and was uploaded before the failure. The exception leaves the caller
    // without a list, so the manager's own record is the way to free it.
    EXPECT_EQ(manager.size(), 1u);
    manager.disposeAll();
    EXPECT_TRUE(scope.renderer.textures.empty());
}

TEST_F(TextureManagerTest, SubstitutionsReplaceWholeColoursOnceWithoutChaining)
{
    Image image = solid(4, 1, Color::RED);
    image.data[1] = Color::BLUE;
    image.data[2] = Color(0, 0, 0, 0);
    image.data[3] = Color(255, 0, 0, 128);
    const TextureManager::ColorMap map = {
        {Color::RED, Color::BLUE}, {Color::BLUE, Color::GREEN}, {Color::BLACK, Color::WHITE}};
    TextureManager::substituteColors(image, map);
    // Red becomes blue and stops there, although the map also turns blue into green: each pixel is
    // looked up once, by its old colour.
    EXPECT_EQ(image.data[0], Color::BLUE);
    EXPECT_EQ(image.data[1], Color::GREEN);
    EXPECT_EQ(image.data[2], Color(0, 0, 0, 0)); // transparent black is not opaque black
    // Red with alpha 128 is not the opaque red of the map: all four components have to match.
    EXPECT_EQ(image.data[3], Color(255, 0, 0, 128));

    save("a.tga", solid(1, 1, Color::RED));
    const TextureList list = manager.loadList(path(), TextureFilter::Nearest, false, map);
    ASSERT_EQ(list.size(), 1u);
    // The map is applied before the upload, so the renderer receives blue for a file saved in red.
    EXPECT_EQ(firstPixel(list[0]), Color::BLUE);
}

TEST_F(TextureManagerTest, DictionaryHoldsEveryImageByFileName)
{
    save("wall.tga", solid(1, 1, Color::RED));
    save("floor.tga", solid(1, 1, Color::GREEN));
    // Contains the extension but does not end in it, so it must be left out.
    folder.write("notes.tga.txt", "");

    const TextureDictionary dictionary = manager.loadDict(path(), TextureFilter::Linear, false);
    ASSERT_EQ(dictionary.size(), 2u);
    EXPECT_EQ(firstPixel(dictionary.at("wall.tga")), Color::RED);
    EXPECT_EQ(firstPixel(dictionary.at("floor.tga")), Color::GREEN);
    EXPECT_NE(dictionary.at("wall.tga").key, dictionary.at("floor.tga").key);
    EXPECT_EQ(manager.size(), 2u);
}

TEST_F(TextureManagerTest, DisposeReleasesOnlyTexturesOfThisManager)
{
    save("a.tga", solid(1, 1, Color::RED));
    save("b.tga", solid(1, 1, Color::GREEN));
    save("c.tga", solid(1, 1, Color::BLUE));
    TextureList list = manager.loadList(path(), TextureFilter::Nearest, false);
    ASSERT_EQ(list.size(), 3u);

    // A copy: disposing of it zeroes the id here, while list[0] keeps the old id and becomes the
    // stale handle used below.
    Texture single = list[0];
    const std::uint32_t id = single.id;
    manager.dispose(single);
    EXPECT_EQ(single.id, 0u);
    EXPECT_EQ(single.key, list[0].key);
    EXPECT_EQ(scope.renderer.textures.count(id), 0u);
    EXPECT_EQ(manager.size(), 2u);

    // Released already, no key, or a key this manager never gave: nothing happens.
    const std::size_t frees = scope.renderer.count("freeTexture");
    Texture stale = list[0];
    // The key comes first and the id second. Both handles carry the live id of list[1], so a
    // release that trusted the id alone would free a texture still in use.
    Texture unowned{0, list[1].id};
    Texture foreign{99, list[1].id};
    manager.dispose(stale);
    manager.dispose(unowned);
    manager.dispose(foreign);
    EXPECT_EQ(scope.renderer.count("freeTexture"), frees);
    // An ignored handle keeps its id; it is zeroed just when a texture was really released.
    EXPECT_EQ(stale.id, id);
    EXPECT_EQ(unowned.id, list[1].id);

    // The list still holds the stale first entry, which is passed over while the other two are
    // freed; then the list is emptied.
    manager.dispose(list);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(scope.renderer.textures.empty());
    EXPECT_EQ(manager.size(), 0u);
}

TEST_F(TextureManagerTest, DisposeAllAndTheDestructorReleaseEverythingLeft)
{
    save("a.tga", solid(1, 1, Color::RED));
    manager.loadList(path(), TextureFilter::Nearest, false);
    manager.loadDict(path(), TextureFilter::Nearest, false);
    manager.disposeAll();
    EXPECT_TRUE(scope.renderer.textures.empty());
    manager.disposeAll();
    // One texture from the list load and one from the dictionary load; the second disposeAll finds
    // nothing and adds no call.
    EXPECT_EQ(scope.renderer.count("freeTexture"), 2u);

    {
        TextureManager other(".tga");
        other.loadList(path(), TextureFilter::Nearest, false);
        // One texture lives until the scope closes, so the empty renderer after it is the
        // destructor's work.
        EXPECT_EQ(scope.renderer.textures.size(), 1u);
    }
    EXPECT_TRUE(scope.renderer.textures.empty());
}

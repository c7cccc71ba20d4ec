/*
 * Tests building a player's textures from the pictures in a folder, where each marker colour is
 * replaced by the player's own colour for that part. The fixture writes small TGA files, a
 * TextureManager passes the results to a recording renderer, and the tests read the pixels back
 * from there. The manager's count shows who holds the textures after a move, an assignment, a
 * destruction or a failed load.
 */
#include "people/PlayerSkin.h"
#include "base/Exception.h"
#include "base/Image.h"
#include "base/Util.h"
#include "people/PlayerSkinColors.h"
#include "platform/TextureManager.h"
#include "support/DrawingFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Korvo;
using Korvo::Testing::RendererScope;
using Korvo::Testing::TempDir;

namespace {

class PlayerSkinTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One row, so the order in which the rows are stored does not matter.
        Image strip;
        // Nine markers in part order and two ordinary colours make eleven pixels.
        strip.width = PlayerSkinColors::PARTS + 2;
        strip.height = 1;
        strip.data.assign(PlayerSkinColors::MARKERS.begin(), PlayerSkinColors::MARKERS.end());
        // This colour and the next are not markers and must come through unchanged.
        strip.data.push_back(Color(10, 20, 30));
        strip.data.push_back(Color(255, 255, 1));
        Util::saveTarga(folder.write("b.tga", ""), strip);

        // Written after b.tga but expected as textures[0], so the textures must not follow the
        // order in which the files were created.
        Image dot;
        dot.width = 1;
        dot.height = 1;
        dot.data = {PlayerSkinColors::MARKERS[8]};
        Util::saveTarga(folder.write("a.tga", ""), dot);
        // Has to be passed over: the skin is expected to hold two textures, not three.
        folder.write("notes.txt", "not a picture");
    }

    std::vector<Color> pixels(const Texture& texture) const
    {
        const RecordingRenderer::TextureData& data = scope.renderer.textures.at(texture.id);
        std::vector<Color> result;
        // Four bytes make one pixel, in the order red, green, blue, alpha.
        for (std::size_t at = 0; at + 3 < data.pixels.size(); at += 4) {
            result.emplace_back(data.pixels[at], data.pixels[at + 1], data.pixels[at + 2],
                                data.pixels[at + 3]);
        }
        return result;
    }

    std::string path() const { return folder.path().string() + "/"; }

    TempDir folder;
    RendererScope scope;
    // Members are destroyed in reverse order, so the manager goes while the renderer scope and the
    // folder still exist.
    TextureManager manager{".tga"};
};

PlayerSkinColors distinctColors()
{
    PlayerSkinColors colors;
    for (std::size_t part = 0; part < PlayerSkinColors::PARTS; ++part) {
        // Red runs from 1 to 9, so each part can be told from the others.
        colors[part] = Color(static_cast<std::uint8_t>(part + 1), 100, 200);
    }
    return colors;
}

} // namespace

TEST_F(PlayerSkinTest, MarkersTakeTheirPartColors)
{
    PlayerSkinColors colors = distinctColors();
    // A part coloured like another part's marker keeps that colour: no chaining.
    colors[2] = PlayerSkinColors::MARKERS[3];

    const PlayerSkin skin(path(), colors, manager);
    ASSERT_EQ(skin.textures.size(), 2u);
    EXPECT_EQ(pixels(skin.textures[0]), std::vector<Color>{colors[8]});

    std::vector<Color> expected;
    for (std::size_t part = 0; part < PlayerSkinColors::PARTS; ++part) {
        expected.push_back(colors[part]);
    }
    expected.push_back(Color(10, 20, 30));
    expected.push_back(Color(255, 255, 1));
    EXPECT_EQ(pixels(skin.textures[1]), expected);

    for (const Texture& texture : skin.textures) {
        const RecordingRenderer::TextureData& data = scope.renderer.textures.at(texture.id);
        EXPECT_EQ(data.filter, TextureFilter::Nearest);
        EXPECT_TRUE(data.clamp);
    }
}

TEST_F(PlayerSkinTest, TexturesGoWithTheSkin)
{
    {
        // The optional lets the test destroy this skin at a chosen moment, after it has been moved
        // from.
        std::optional<PlayerSkin> first;
        first.emplace(path(), PlayerSkinColors(Color::RED), manager);
        PlayerSkin second(path(), PlayerSkinColors(Color::GREEN), manager);
        // Two skins with two pictures each; equal pictures are not shared between skins.
        EXPECT_EQ(manager.size(), 4u);

        // Moving hands the textures over; the moved-from skin releases nothing.
        PlayerSkin moved(std::move(*first));
        first.reset();
        EXPECT_EQ(manager.size(), 4u);
        EXPECT_EQ(pixels(moved.textures[0]), std::vector<Color>{Color::RED});

        // Assignment releases what the target held.
        moved = std::move(second);
        // Four textures less the two red ones that the target held before.
        EXPECT_EQ(manager.size(), 2u);
        EXPECT_EQ(pixels(moved.textures[0]), std::vector<Color>{Color::GREEN});
    }
    EXPECT_EQ(manager.size(), 0u);
    EXPECT_TRUE(scope.renderer.textures.empty());
}

TEST_F(PlayerSkinTest, MissingFolderIsAnIoError)
{
    EXPECT_THROW(PlayerSkin(path() + "none/", PlayerSkinColors(), manager), IoException);
    // A constructor that throws must leave no texture behind in the manager.
    EXPECT_EQ(manager.size(), 0u);
}

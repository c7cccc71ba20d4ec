/*
 * Checks the shipped pictures against the counts, frame indices and colours that the game's
 * tables, the block definitions and the skins depend on. The tests share no state and load their
 * folders afresh, so they can run in any order. Two tables hold the expected numbers: one gives a
 * range of pictures per folder, the other the highest frame index per weapon. Most checks are
 * EXPECT, so one run can report several bad folders; the block test uses ASSERT where going on
 * would be pointless.
 */
#include "GameData.h"

#include "base/Format.h"

#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

using namespace Korvo;
using namespace Korvo::DataTest;

namespace {

// The allowed number of pictures in one folder, with both bounds included. Equal bounds demand an
// exact count: textures/man/ with 26 and 26 fails at 25 and at 27 pictures.
struct FolderCount
{
    const char* folder;
    std::size_t least;
    std::size_t most;
};

// Frame counts the game's animation tables and loaders index into.
const FolderCount FOLDERS[] = {
    {"textures/man/", 26, 26},       {"textures/bonus/", 14, 14},       {"textures/fire/000/", 3, 3},
    {"textures/fire/001/", 3, 3},    {"textures/water/", 10, 10},       {"textures/elevator/", 1, 100},
    {"textures/explosion/", 1, 100}, {"textures/backgrounds/", 6, 100}, {"textures/menu/", 1, 100},
};

TEST(TextureData, FoldersHoldTheFramesTheGameIndexes)
{
    for (const FolderCount& entry : FOLDERS) {
        std::vector<Image> images = loadFolder(entry.folder);
        EXPECT_GE(images.size(), entry.least) << entry.folder;
        EXPECT_LE(images.size(), entry.most) << entry.folder;
        for (const Image& image : images) {
            EXPECT_GT(image.width, 0u) << entry.folder;
            EXPECT_FALSE(isEmpty(image)) << entry.folder << " has an empty picture";
        }
    }
}

// Highest frame index of each weapon's in-hand, shot and impact animation.
struct WeaponFrames
{
    int gun;
    int shot;
    int boom;
};

// Indexed by weapon number, so the rows must keep that order and their count must match the 17 in
// the loop below. The values are indices, not counts: row 0, {6, 0, 1}, needs at least 7 gun, 1
// shot and 2 boom pictures.
const WeaponFrames WEAPON_FRAMES[17] = {{6, 0, 1}, {6, 1, 1}, {4, 1, 1}, {3, 0, 1}, {1, 0, 1}, {1, 0, 0},
                                        {1, 0, 0}, {3, 4, 1}, {0, 0, 1}, {2, 0, 0}, {2, 0, 1}, {1, 0, 1},
                                        {2, 2, 1}, {1, 1, 0}, {2, 0, 0}, {2, 0, 0}, {0, 2, 0}};

TEST(TextureData, EveryWeaponHasEveryFrameItsAnimationsUse)
{
    std::set<std::vector<std::uint32_t>> pickUps;
    for (int weapon = 0; weapon < 17; weapon++) {
        std::string folder = Format("textures/weapon/{0,3|0}/") << weapon;
        std::vector<Image> gun = loadFolder(folder + "gun/");
        std::vector<Image> shot = loadFolder(folder + "shot/");
        std::vector<Image> boom = loadFolder(folder + "boom/");
        EXPECT_GT(gun.size(), std::size_t(WEAPON_FRAMES[weapon].gun)) << folder;
        EXPECT_GT(shot.size(), std::size_t(WEAPON_FRAMES[weapon].shot)) << folder;
        EXPECT_GT(boom.size(), std::size_t(WEAPON_FRAMES[weapon].boom)) << folder;
        for (const auto* list : {&gun, &shot, &boom}) {
            for (const Image& image : *list) {
                EXPECT_FALSE(isEmpty(image)) << folder;
            }
        }
        // An empty gun folder has already failed the size check above; the guard only keeps gun[0]
        // from being read then.
        if (!gun.empty()) {
            // Frame 0 is also the weapon lying on the floor: no two may look alike.
            EXPECT_TRUE(pickUps.insert(pixelKey(gun[0])).second) << folder << " looks like another weapon";
        }
    }
}

TEST(TextureData, FighterUsesOnlyColoursThatSkinsReplaceOrKeep)
{
    const std::vector<Color> markers = {{255, 255, 0}, {222, 218, 0}, {0, 0, 172},
                                        {0, 0, 255},   {0, 182, 0},   {0, 255, 0},
                                        {139, 0, 0},   {180, 182, 0}, {255, 145, 172}};
    // Sets keep a colour once however many pixels use it, so their sizes count distinct colours
    // over all frames.
    std::set<std::vector<int>> seenMarkers;
    std::set<std::vector<int>> neutrals;
    for (const Image& frame : loadFolder("textures/man/")) {
        for (const Color& c : frame.data) {
            // A fully transparent pixel is not visible, so the colour stored in it must not count
            // as a neutral or fail the grey check.
            if (c.a == 0) {
                continue;
            }
            if (std::find(markers.begin(), markers.end(), c) != markers.end()) {
                seenMarkers.insert({c.r, c.g, c.b});
            } else {
                // Anything else must be grey: outline and shading that suit every skin.
                EXPECT_LE(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 24)
                    << "colour " << int(c.r) << "," << int(c.g) << "," << int(c.b);
                // The spread between the channels may reach 24: (40, 50, 64) gives 24 and passes,
                // (40, 50, 65) gives 25 and fails. A failing colour is still counted here.
                neutrals.insert({c.r, c.g, c.b});
            }
        }
    }
    // Only colours from the marker list enter this set, so equal sizes mean that all nine were
    // found.
    EXPECT_EQ(seenMarkers.size(), markers.size()) << "every body part appears";
    EXPECT_LE(neutrals.size(), 4u);
}

TEST(TextureData, SplashFramesCarryTheColourEachWaterKindReplaces)
{
    for (const Image& frame : loadFolder("textures/water/")) {
        EXPECT_TRUE(hasColor(frame, Color(0, 182, 255)));
    }
}

TEST(TextureData, BonusPicturesAreAllDifferent)
{
    // Inserting a key that is already present yields false in second, which is how a repeated
    // picture is noticed.
    std::set<std::vector<std::uint32_t>> seen;
    for (const Image& picture : loadFolder("textures/bonus/")) {
        EXPECT_TRUE(seen.insert(pixelKey(picture)).second);
    }
}

TEST(TextureData, BlockTexturesCoverBlocksJsonAndTextureZeroIsClear)
{
    std::vector<Image> textures = loadFolder("textures/blocks/");
    ASSERT_FALSE(textures.empty());
    EXPECT_TRUE(isEmpty(textures[0])) << "burnt trees are drawn with texture 0";
    Json::Value blocks = parseJson("data/blocks.json");
    for (std::uint64_t i = 0; i < blocks.getLength(); i++) {
        Json::Value frames = blocks.get(i).get("animations");
        ASSERT_GT(frames.getLength(), 0u) << "block " << i;
        for (std::uint64_t f = 0; f < frames.getLength(); f++) {
            int frame = frames.get(f).asInt();
            EXPECT_GE(frame, 0);
            // A negative index turns into a huge unsigned value in this cast, so -1 fails both
            // checks. With 40 textures the last valid index would be 39.
            EXPECT_LT(std::size_t(frame), textures.size()) << "block " << i;
        }
    }
}

TEST(TextureData, AnimationFramesOfOneFolderShareTheirSize)
{
    for (const char* folder : {"textures/man/", "textures/bonus/", "textures/water/", "textures/fire/000/",
                               "textures/fire/001/", "textures/blocks/"}) {
        std::vector<Image> images = loadFolder(folder);
        // The first picture sets the size for its own folder only; different folders may differ.
        // An empty folder never reaches images[0].
        for (const Image& image : images) {
            EXPECT_EQ(image.width, images[0].width) << folder;
            EXPECT_EQ(image.height, images[0].height) << folder;
        }
    }
}

} // namespace

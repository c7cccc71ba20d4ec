/*
 * Checks that the game's data is loaded in two stages: load() reads samples, water kinds and block
 * definitions, and the pictures of a round follow on the first getter call or an explicit
 * loadRoundResources(). Each test runs inside a generated game directory, with a renderer that
 * records what is uploaded, so filters, clamping and single pixels can be read back through the
 * texture id. The console log serves as the record of the order of the steps. Further tests remove
 * or damage one file and expect the failure to name it.
 */
#include "world/GameResources.h"
#include "base/Exception.h"
#include "console/Console.h"
#include "platform/Sound.h"
#include "platform/TextureManager.h"
#include "support/ConsoleLog.h"
#include "support/DrawingFixture.h"
#include "support/GameDirectory.h"
#include "support/TempDir.h"
#include "support/TestLevels.h"
#include "world/Fire.h"
#include "world/Water.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

using namespace Korvo;
using Korvo::Testing::consoleLog;
using Korvo::Testing::GameDirectory;
using Korvo::Testing::RendererScope;
using Korvo::Testing::WorkingDirectory;

namespace {

// The members are destroyed in reverse order, so the resources go first and the recording renderer
// last, after the texture manager that was created while it was in place. The working directory is
// likewise given up before the game directory it points into.
class GameResourcesTest : public ::testing::Test
{
protected:
    GameResourcesTest() : here(game.dir().path()), textures(".tga"), sound(20, console) {}

    // The body of a destructor runs before the members are destroyed, so the water kinds let go of
    // their samples while the sound object still exists.
    ~GameResourcesTest() override
    {
        // The water kinds outlive every test; they must not keep this test's samples.
        Water::initialize({});
    }

    // Looks the upload up by texture id; at() throws for an id the renderer does not know, which
    // fails the test instead of reading a default entry.
    const RecordingRenderer::TextureData& uploaded(const Texture& texture) const
    {
        return scope.renderer.textures.at(texture.id);
    }

    // Blue channel of the left pixel: the number of the generated picture.
    int pictureNumber(const Texture& texture) const { return uploaded(texture).pixels.at(2); }

    // Pixels are four bytes each, red, green, blue, alpha, so the second pixel takes bytes 4 to 7.
    Color rightPixel(const Texture& texture) const
    {
        const auto& pixels = uploaded(texture).pixels;
        return Color(pixels.at(4), pixels.at(5), pixels.at(6), pixels.at(7));
    }

    RendererScope scope;
    GameDirectory game;
    WorkingDirectory here;
    Console console{2};
    TextureManager textures;
    Sound sound;
    GameResources resources;
};

} // namespace

// The getters may be called before load(): they return empty collections and an empty sample
// instead of failing.
TEST_F(GameResourcesTest, ConstructedEmpty)
{
    EXPECT_TRUE(resources.getBlockMeta().empty());
    EXPECT_TRUE(resources.getBlockTextures().empty());
    EXPECT_TRUE(resources.getBackgroundTextures().empty());
    EXPECT_TRUE(resources.getFireTextures().empty());
    EXPECT_TRUE(resources.getRoundStartSample().isEmpty());
}

// The menu needs none of the round's pictures: they wait for the first
// round, which asks for them through any getter; the rest of the game's data
// is read at start-up, so that a broken file is said before the menu.
TEST_F(GameResourcesTest, AnnouncesEveryStepBeforeDoingIt)
{
    // The expected log lists the loaded samples, so the test stops here if sound is off rather
    // than go on to compare the text.
    ASSERT_TRUE(sound.isEnabled());
    // Remembers the length of the log, so that anything written before load() stays out of the
    // comparison.
    const std::size_t mark = consoleLog(console).size();
    resources.load(console, textures, sound);
    EXPECT_EQ(consoleLog(console).substr(mark), "\n===Initializing game resources===\n"
                                                "\n...Weapon initialization\n"
                                                "...Sample loaded: sound/weapon/pistol.wav\n"
                                                "...Sample loaded: sound/weapon/bazooka.wav\n"
                                                "...Sample loaded: sound/weapon/bmbazook.wav\n"
                                                "...Sample loaded: sound/weapon/blesk.wav\n"
                                                "...Sample loaded: sound/weapon/bmblesk.wav\n"
                                                "...Sample loaded: sound/weapon/shotgun.wav\n"
                                                "...Sample loaded: sound/weapon/plasma.wav\n"
                                                "...Sample loaded: sound/weapon/laser.wav\n"
                                                "...Sample loaded: sound/weapon/kulomet.wav\n"
                                                "...Sample loaded: sound/weapon/triton.wav\n"
                                                "...Sample loaded: sound/weapon/bmbazook.wav\n"
                                                "...Sample loaded: sound/weapon/pistol.wav\n"
                                                "...Sample loaded: sound/weapon/luk.wav\n"
                                                "...Sample loaded: sound/weapon/sliz.wav\n"
                                                "...Sample loaded: sound/weapon/laser.wav\n"
                                                "...Sample loaded: sound/weapon/bmbazook.wav\n"
                                                "...Sample loaded: sound/weapon/kiss2.wav\n"
                                                "...Sample loaded: sound/weapon/kiss.wav\n"
                                                "...Sample loaded: sound/weapon/spray.wav\n"
                                                "...Sample loaded: sound/weapon/prak.wav\n"
                                                "...Sample loaded: sound/weapon/spunt.wav\n"
                                                "...Sample loaded: sound/weapon/shit.wav\n"
                                                "...Sample loaded: sound/weapon/shit-hit.wav\n"
                                                "...Building water-list\n"
                                                "...Sample loaded: sound/game/water-blue.wav\n"
                                                "...Sample loaded: sound/game/water-red.wav\n"
                                                "...Sample loaded: sound/game/water-green.wav\n"
                                                "...Loading game sounds\n"
                                                "...Sample loaded: sound/game/round-start.wav\n"
                                                "...Sample loaded: sound/game/game-over.wav\n"
                                                "...Loading block meta data: data/blocks.json\n");
    // Read the flag before calling any getter of round data, because the getter itself would load
    // that data and turn the flag true.
    EXPECT_FALSE(resources.roundResourcesLoaded());
    // Counted after load() and not before it, because load() already makes the splash pictures of
    // the water kinds.
    const std::size_t textureCount = scope.renderer.textures.size();

    const std::size_t roundMark = consoleLog(console).size();
    // The getter is called for its side effect as much as its value: it starts the second stage,
    // although the block definitions themselves were read by load().
    EXPECT_EQ(resources.getBlockMeta().empty(), false);
    EXPECT_TRUE(resources.roundResourcesLoaded());
    EXPECT_GT(scope.renderer.textures.size(), textureCount);
    EXPECT_EQ(consoleLog(console).substr(roundMark), "\n===Loading round resources===\n"
                                                     "...Loading block textures: textures/blocks/\n"
                                                     "...Loading explosion textures: textures/explosion/\n"
                                                     "...Loading bonus textures: textures/bonus/\n"
                                                     "...Loading elevator textures: textures/elevator/\n"
                                                     "...Loading background textures: textures/backgrounds/\n"
                                                     "...Loading fire textures: textures/fire/\n"
                                                     "\n...Bonus initialization\n");

    // Once loaded, asking again loads nothing twice.
    const std::size_t loadedCount = scope.renderer.textures.size();
    // A second look at the log catches a repeated announcement, and the texture count catches a
    // repeated upload; together they cover the getter and the explicit call.
    const std::size_t againMark = consoleLog(console).size();
    resources.getBackgroundTextures();
    resources.loadRoundResources();
    EXPECT_EQ(scope.renderer.textures.size(), loadedCount);
    EXPECT_EQ(consoleLog(console).substr(againMark), "");
}

TEST_F(GameResourcesTest, LoadsEveryTextureSetWithItsFilteringClamped)
{
    resources.load(console, textures, sound);

    struct Set
    {
        const char* name;
        // A reference into the resources object, so the table holds no copies and must not outlive
        // the fixture.
        const TextureList& list;
        std::size_t size;
        TextureFilter filter;
    };
    // The first getter called in this table loads the round pictures, so all four references are
    // taken from one loaded state.
    const Set sets[] = {
        {"blocks", resources.getBlockTextures(), 6, TextureFilter::Nearest},
        {"explosion", resources.getExplosionTextures(), 1, TextureFilter::Nearest},
        {"bonus", resources.getBonusTextures(), 14, TextureFilter::Nearest},
        {"elevator", resources.getElevatorTextures(), 1, TextureFilter::Nearest},
    };
    for (const Set& set : sets) {
        SCOPED_TRACE(set.name);
        ASSERT_EQ(set.list.size(), set.size);
        // Starts below 0 so that a first picture numbered 0 passes the strict comparison. As the
        // comparison is strict, a picture that turns up twice would fail too.
        int previous = -1;
        for (const Texture& texture : set.list) {
            EXPECT_EQ(uploaded(texture).filter, set.filter);
            EXPECT_TRUE(uploaded(texture).clamp);
            // In the order of the file names.
            EXPECT_GT(pictureNumber(texture), previous);
            previous = pictureNumber(texture);
        }
    }

    const TextureDictionary& backgrounds = resources.getBackgroundTextures();
    // A sorted set makes the check independent of the order in which the dictionary yields its
    // entries. The keys are file names with their extension, without the folder.
    std::set<std::string> names;
    for (const auto& entry : backgrounds) {
        names.insert(entry.first);
        EXPECT_EQ(uploaded(entry.second).filter, TextureFilter::Nearest);
        EXPECT_TRUE(uploaded(entry.second).clamp);
    }
    EXPECT_EQ(names, (std::set<std::string>{"dusk.tga", "night.tga", "sky.tga"}));
}

TEST_F(GameResourcesTest, FireListsByTypeNumberWithTheBurntPictureUnfiltered)
{
    resources.load(console, textures, sound);
    const std::vector<TextureList>& fires = resources.getFireTextures();
    ASSERT_EQ(fires.size(), 2u);
    // The type number doubles as the index into the outer vector, so a new fire type needs a
    // folder of pictures at that position.
    for (const FireType& type : FireType::types) {
        SCOPED_TRACE(type.number);
        const TextureList& list = fires.at(type.number);
        ASSERT_EQ(list.size(), 3u);
        // The two flickering pictures are smoothed, and only the third, the one that stays, is
        // drawn with hard pixels.
        EXPECT_EQ(uploaded(list[0]).filter, TextureFilter::Linear);
        EXPECT_EQ(uploaded(list[1]).filter, TextureFilter::Linear);
        EXPECT_EQ(uploaded(list[2]).filter, TextureFilter::Nearest);
        EXPECT_TRUE(uploaded(list[2]).clamp);
    }
    // Folder 001 was read for type 1: its pictures came after those of 000.
    EXPECT_GT(pictureNumber(fires[1][0]), pictureNumber(fires[0][2]));
}

TEST_F(GameResourcesTest, FireFolderWithoutABurntPictureLoadsTheRest)
{
    // The file has to go before load() and the first getter, as the folder is read only once.
    std::filesystem::remove(game.file("textures/fire/001/2.tga"));
    resources.load(console, textures, sound);
    EXPECT_EQ(resources.getFireTextures().at(1).size(), 2u);
    // The burnt picture gets its filter changed by a separate call after the upload. With two
    // pictures left in folder 001, that call is made just for folder 000, hence 1. The count
    // covers the whole loading, so another set that changed a filter this way would break it.
    EXPECT_EQ(scope.renderer.count("setTextureFilter"), 1u);
}

TEST_F(GameResourcesTest, WaterKindsGetTheirSampleAndRecolouredSplash)
{
    resources.load(console, textures, sound);
    // Must keep the order of Water::DEFINITIONS, because the index i pairs a kind with its
    // definition below.
    const Water* kinds[] = {&Water::BLUE, &Water::RED, &Water::GREEN};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(Water::DEFINITIONS[i].name);
        const WaterBase* kind = kinds[i]->getKind();
        // Stops the test before the pointer is used if the kind was not set up; load() alone has
        // to do that, as no round data is asked for here.
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->getName(), Water::DEFINITIONS[i].name);
        EXPECT_FALSE(kind->getSplashSample().isEmpty());
        ASSERT_EQ(kind->getSplashTextures().size(), 2u);
        for (const Texture& texture : kind->getSplashTextures()) {
            // The right pixel is the one that shows the recolouring; the left one carries the
            // picture number.
            EXPECT_EQ(rightPixel(texture), Water::DEFINITIONS[i].splashColor);
            EXPECT_EQ(uploaded(texture).filter, TextureFilter::Nearest);
            EXPECT_TRUE(uploaded(texture).clamp);
        }
    }
    // Blue's splash colour is the marker colour itself, so its pixel looks unchanged. Red shows a
    // real replacement, from the marker to (197, 0, 0) with full alpha.
    EXPECT_EQ(rightPixel(Water::BLUE.getKind()->getSplashTextures()[0]), Water::SPLASH_MARKER);
    EXPECT_EQ(rightPixel(Water::RED.getKind()->getSplashTextures()[0]), Color(197, 0, 0, 255));
}

TEST_F(GameResourcesTest, BlockDefinitionsAndRoundSamples)
{
    resources.load(console, textures, sound);
    const std::vector<Block>& blocks = resources.getBlockMeta();
    // With 34 definitions the valid indices run from 0 to 33, so the checks below include the last
    // one.
    ASSERT_EQ(blocks.size(), 34u);
    EXPECT_EQ(blocks[2].getType(), Block::Type::WALL);
    EXPECT_EQ(blocks[2].getAnimations(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(blocks[33].getType(), Block::Type::WATER);
    EXPECT_FALSE(resources.getRoundStartSample().isEmpty());
    EXPECT_FALSE(resources.getGameOverSample().isEmpty());
    // Different chunks show that the two samples were loaded separately and that neither getter
    // returns the other's sound.
    EXPECT_NE(resources.getRoundStartSample().getChunk(), resources.getGameOverSample().getChunk());
}

TEST_F(GameResourcesTest, DamagedOrMissingDataNamesTheFile)
{
    struct Case
    {
        const char* damage;
        // Changes a freshly generated directory before anything is loaded from it. The directory
        // object is const, but the files in it may still be written.
        std::function<void(const GameDirectory&)> apply;
        // The kind and the start of the message.
        std::string error;
        // Named somewhere in the message.
        std::string path;
    };
    // The cases cover both stages: the block file fails in load(), the picture folders in
    // loadRoundResources(). A block file that ends inside a string counts as an IoException, while
    // a complete one that lacks a property is a JsonException.
    const Case cases[] = {
        {"block kind in lower case",
         [](const GameDirectory& g) {
             // Kinds are matched with regard to case, so "wall" is unknown although WALL exists.
             g.write("data/blocks.json", R"([{"kind": "wall", "animations": [0]}])");
         },
         "DataException: Unknown block type: wall", "data/blocks.json"},
        {"block without kind",
         [](const GameDirectory& g) { g.write("data/blocks.json", R"([{"animations": [0]}])"); },
         "JsonException: Property kind not found", "data/blocks.json"},
        {"block file cut short",
         [](const GameDirectory& g) { g.write("data/blocks.json", R"([{"kind": "WA)"); }, "IoException",
         "data/blocks.json"},
        {"no block file", [](const GameDirectory& g) { std::filesystem::remove(g.file("data/blocks.json")); },
         "IoException", "data/blocks.json"},
        {"no bonus pictures",
         [](const GameDirectory& g) { std::filesystem::remove_all(g.file("textures/bonus")); }, "IoException",
         "textures/bonus/"},
        {"no fire pictures of type 1",
         [](const GameDirectory& g) { std::filesystem::remove_all(g.file("textures/fire/001")); },
         "IoException", "textures/fire/001/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        // A new directory for each case keeps one case's damage out of the next. It is declared
        // before the working directory, which is therefore left again before the files are
        // removed.
        GameDirectory damaged;
        WorkingDirectory inside(damaged.dir().path());
        c.apply(damaged);
        // The fixture's own resources stay unused, so no case starts with data that an earlier one
        // has loaded.
        GameResources fresh;
        // Both stages run in one call, so a case need not say which of them fails; the first
        // exception ends the call and its text is returned with the kind in front.
        const std::string error = TestLevels::failure([&] {
            fresh.load(console, textures, sound);
            fresh.loadRoundResources();
        });
        // Only the start is compared, so a case can give just the kind, as with "IoException", and
        // leave the rest of the wording free. The full text is printed on a mismatch.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
}

TEST_F(GameResourcesTest, MissingSampleIsASoundError)
{
    // This is the last sample in the loading order, so the failure comes after the weapon and
    // water samples have been read.
    std::filesystem::remove(game.file("sound/game/game-over.wav"));
    // Only the path is looked for, so the wording around it may change.
    EXPECT_NE(TestLevels::failure([&] {
                  resources.load(console, textures, sound);
                  resources.loadRoundResources();
              }).find("sound/game/game-over.wav"),
              std::string::npos);
}

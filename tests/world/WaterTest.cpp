/*
 * Checks the kinds of water: the handles that name them, the splash they put into a sprite list,
 * and the loading of their sounds and pictures. A Water is a handle that compares by kind;
 * Water::initialize fills the kinds behind BLUE, RED and GREEN, and an empty list clears them
 * again. This state is shared by the whole program, so the tests that need it filled call
 * initialize themselves, and the loading tests clear it at the end.
 */
#include "world/Water.h"
#include "base/Exception.h"
#include "base/Image.h"
#include "base/Util.h"
#include "console/Console.h"
#include "platform/TextureManager.h"
#include "support/ConsoleLog.h"
#include "support/DrawingFixture.h"
#include "support/SilentWav.h"
#include "support/TempDir.h"
#include "world/SpriteList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

using namespace Korvo;
using Korvo::Testing::consoleLog;
using Korvo::Testing::RendererScope;
using Korvo::Testing::TempDir;
using Korvo::Testing::WorkingDirectory;

namespace {

const TextureList SPLASH_PICTURES[3] = {{{1, 1}}, {{2, 2}}, {{3, 3}}};

void initializeWithPictures()
{
    // The position in the list decides the kind: blue, red, green. Empty samples keep these tests
    // free of a sound device, and three different pictures would show a swapped order.
    Water::initialize({{Sound::Sample(), SPLASH_PICTURES[0]},
                       {Sound::Sample(), SPLASH_PICTURES[1]},
                       {Sound::Sample(), SPLASH_PICTURES[2]}});
}

} // namespace

TEST(WaterTest, DefaultHandleIsTheNoneKind)
{
    EXPECT_EQ(Water(), Water::NONE);
    EXPECT_EQ(Water().getName(), "none");
    // The none kind has a name but no object behind it, so getKind has to be checked before it is
    // used.
    EXPECT_EQ(Water::NONE.getKind(), nullptr);
}

TEST(WaterTest, InitializeMakesThreeDistinctKindsInOrder)
{
    initializeWithPictures();
    const std::vector<Water> values = Water::values();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], Water::BLUE);
    EXPECT_EQ(values[1], Water::RED);
    EXPECT_EQ(values[2], Water::GREEN);

    struct Expected
    {
        const char* name;
        float airHit;
        Color colour;
    };
    const Expected expected[] = {{"blue", 60.0f, Color(0, 182, 255, 255)},
                                 {"red", 120.0f, Color(197, 0, 0, 255)},
                                 {"green", 180.0f, Color(0, 197, 0, 255)}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(values[i].getName(), expected[i].name);
        ASSERT_NE(values[i].getKind(), nullptr);
        EXPECT_EQ(values[i].getKind()->getAirHit(), expected[i].airHit);
        EXPECT_EQ(values[i].getKind()->getSplashColor(), expected[i].colour);
        EXPECT_EQ(values[i].getKind()->getSplashTextures(), SPLASH_PICTURES[i]);
        EXPECT_NE(values[i], Water::NONE);
    }

    // Needs a hash that agrees with ==: equal handles must fall together and the three kinds must
    // stay apart.
    const std::unordered_set<Water> kinds(values.begin(), values.end());
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(kinds.count(Water::NONE), 0u);
    EXPECT_EQ(kinds.count(Water::RED), 1u);
}

TEST(WaterTest, HandlesTakenBeforeAnotherInitializeStayValid)
{
    initializeWithPictures();
    const Water red = Water::RED;
    // The kind behind the handle is changed in place, not replaced: red keeps its name and
    // equality, loses its pictures here, and shows them again after the next initialize.
    Water::initialize({});
    EXPECT_EQ(red, Water::RED);
    EXPECT_EQ(red.getName(), "red");
    EXPECT_TRUE(red.getKind()->getSplashTextures().empty());
    initializeWithPictures();
    EXPECT_EQ(red.getKind()->getSplashTextures(), SPLASH_PICTURES[1]);
}

TEST(WaterTest, SplashPlaysTenPicturesOnceBesideTheFeet)
{
    initializeWithPictures();
    SpriteList sprites;
    // A sprite already in the list puts the splash at index 1. It has no animation, so it never
    // finishes and is the one left at the end.
    sprites.addSprite(Sprite());
    Water::GREEN.getKind()->splash(sprites, Vector(3.25f, 2.0f, 0.1f));
    ASSERT_EQ(sprites.size(), 2u);
    const SpriteList::Handle handle = sprites.getHandles()[1];
    const Sprite* splash = sprites.get(handle);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getPosition(), Vector(2.75f, 2.0f, 0.1f));
    EXPECT_EQ(splash->getZ(), 0.5f);
    EXPECT_EQ(splash->getLooping(), AnimationLooping::OnceAndRemove);
    EXPECT_EQ(splash->getTextures(), &Water::GREEN.getKind()->getSplashTextures());

    std::vector<int> shown;
    // Reads the picture before each update, so picture 0 is included. 5 ticks move on by one
    // picture, and the tenth update runs past the last one and removes the splash.
    for (int i = 0; i < 10 && sprites.get(handle) != nullptr; ++i) {
        shown.push_back(sprites.get(handle)->getTextureIndex());
        sprites.update(5.0f);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(sprites.get(handle), nullptr);
    EXPECT_EQ(sprites.size(), 1u);
}

namespace {

class WaterLoadingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        for (const auto& definition : Water::DEFINITIONS) {
            temp.write(definition.samplePath, Korvo::Testing::silentWav());
        }
        // Two pictures, each with one pixel of the marker colour and one other.
        for (const char* name : {"splash1.tga", "splash0.tga"}) {
            Image image;
            image.width = 2;
            image.height = 1;
            image.data = {Water::SPLASH_MARKER, Color(1, 2, 3, 255)};
            Util::saveTarga(temp.write(std::string("textures/water/") + name, ""), image);
        }
        ASSERT_TRUE(sound.isEnabled());
    }

    // The kinds must not keep samples of a Sound that is going away.
    void TearDown() override { Water::initialize({}); }

    Color pixel(const Texture& texture, std::size_t index) const
    {
        // Four bytes for each pixel, so pixel 1 starts at byte 4; at throws on an index past the
        // end.
        const auto& pixels = scope.renderer.textures.at(texture.id).pixels;
        return Color(pixels.at(4 * index), pixels.at(4 * index + 1), pixels.at(4 * index + 2),
                     pixels.at(4 * index + 3));
    }

    // The order of the members matters: the working directory needs temp and sound needs console.
    // They are destroyed in reverse, so textures goes before the renderer scope.
    TempDir temp;
    WorkingDirectory workingDirectory{temp.path()};
    RendererScope scope;
    Console console{2};
    Sound sound{20, console};
    TextureManager textures{".tga"};
};

} // namespace

TEST_F(WaterLoadingTest, EachKindGetsItsSoundAndSplashPicturesInItsColour)
{
    Water::initialize(sound, textures);
    const std::vector<Water> kinds = Water::values();
    ASSERT_EQ(kinds.size(), 3u);
    // A set of chunk addresses: three entries at the end mean that no two kinds share a sample.
    std::set<const Mix_Chunk*> samples;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const WaterBase* kind = kinds[i].getKind();
        ASSERT_NE(kind, nullptr);
        EXPECT_FALSE(kind->getSplashSample().isEmpty());
        samples.insert(kind->getSplashSample().getChunk());
        ASSERT_EQ(kind->getSplashTextures().size(), 2u);
        for (const Texture& texture : kind->getSplashTextures()) {
            // The marker pixel takes the colour of the kind, the other stays as it was. The same
            // two files thus give 2 * 3 = 6 textures.
            EXPECT_EQ(pixel(texture, 0), Water::DEFINITIONS[i].splashColor);
            EXPECT_EQ(pixel(texture, 1), Color(1, 2, 3, 255));
            EXPECT_EQ(scope.renderer.textures.at(texture.id).filter, TextureFilter::Nearest);
            EXPECT_TRUE(scope.renderer.textures.at(texture.id).clamp);
        }
    }
    EXPECT_EQ(samples.size(), 3u);
    EXPECT_EQ(textures.size(), 6u);
    EXPECT_NE(consoleLog(console).find("...Sample loaded: sound/game/water-red.wav"), std::string::npos);
}

TEST_F(WaterLoadingTest, AMissingSampleNamesTheFile)
{
    std::filesystem::remove(temp.file("sound/game/water-green.wav"));
    // The inner catch looks at the message and throws on, because EXPECT_THROW has to see the
    // exception itself.
    EXPECT_THROW(
        {
            try {
                Water::initialize(sound, textures);
            } catch (const SoundException& error) {
                EXPECT_NE(error.getMessage().find("sound/game/water-green.wav"), std::string::npos);
                throw;
            }
        },
        SoundException);
}

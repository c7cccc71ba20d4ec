// Every shipped level drawn twice in the real window (Xvfb, Mesa's software
// OpenGL, 1920 x 1080) from the same moment of the same seeded round: once
// the plain way, as the reference, and once the way under test. The two
// pictures may differ in a handful of pixels at most; a change to how the
// frame is put together (what is drawn once and reused, what is skipped)
// must not change what the players see.
//
// KORVO_PIXEL_SHOTS=<folder> also writes both pictures of every level there
// as TGA files, to look at by eye.
#include "base/Image.h"
#include "base/Util.h"
#include "match/Game.h"
#include "match/Round.h"
#include "platform/Video.h"
#include "renderer/Renderer.h"
#include "support/WindowedMatch.h"
#include "view/WorldRenderer.h"
#include "world/Explosion.h"
#include "world/Level.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::WindowedMatch;

namespace {

// Standing fighters on the ground, the start markers gone.
constexpr std::size_t FIGHTERS = 6;
constexpr float PLAYED = 1.2f;
// Rasterising the same triangles in another order may round a pixel of an
// edge the other way; more than this is a different picture.
constexpr std::size_t MOST_DIFFERING = 16;

std::vector<std::string> shippedLevels()
{
    std::vector<std::string> levels;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(KORVO_GAME_DIR) + "/levels")) {
        if (entry.path().extension() == ".json") {
            levels.push_back("levels/" + entry.path().filename().string());
        }
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

Image readScreen(int width, int height)
{
    Image image;
    image.width = static_cast<std::uint64_t>(width);
    image.height = static_cast<std::uint64_t>(height);
    image.data.resize(image.width * image.height);
    globRenderer->readScreenData(width, height, image);
    return image;
}

// Pixels whose colour differs in any of red, green and blue.
std::size_t differingPixels(const Image& a, const Image& b)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.data.size() && i < b.data.size(); ++i) {
        const Color& p = a.data[i];
        const Color& q = b.data[i];
        count += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
    }
    return count;
}

void keepShot(const std::string& level, const std::string& kind, const Image& image)
{
    const char* folder = std::getenv("KORVO_PIXEL_SHOTS");
    if (folder == nullptr || *folder == '\0') {
        return;
    }
    std::filesystem::create_directories(folder);
    Util::saveTarga(std::string(folder) + "/" + std::filesystem::path(level).stem().string() + "-" + kind +
                        ".tga",
                    image);
}

// One window for all levels; a screen mode of its own for each suite.
template <std::size_t Fighters, ScreenMode Mode> class PixelComparison : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { match = std::make_unique<WindowedMatch>(KORVO_GAME_DIR, Fighters); }
    static void TearDownTestSuite() { match.reset(); }

    // The level's first round after a fixed time of play, with two explosions
    // in the middle of the level so that the blended parts are drawn too.
    static void play(const std::string& level)
    {
        match->start(level, Mode, 7);
        match->runFor(PLAYED);
        ASSERT_EQ(match->getGame().getSettings().getScreenMode(), Mode);
        World& world = match->getGame().getRound()->getWorld();
        const Level& grid = world.getLevel();
        const float cx = static_cast<float>(grid.getWidth()) / 2.0f;
        const float cy = static_cast<float>(grid.getHeight()) / 2.0f;
        world.getExplosionList().add(Vector(cx - 2.0f, cy, 0.0f), 1.0f, 1.2f, Color(255, 128, 0, 255));
        world.getExplosionList().add(Vector(cx + 2.0f, cy, 0.0f), 0.45f, 0.5f, Color::RED);
    }

    static Image draw(const WorldRenderer& renderer)
    {
        renderer.render();
        const ScreenParameters& screen = match->getVideo().getScreen();
        return readScreen(screen.clientWidth, screen.clientHeight);
    }

    static WorldRenderer renderer()
    {
        Video& video = match->getVideo();
        return WorldRenderer(*video.getRenderer(), match->getFont(), video, match->getGame());
    }

    static void compareEveryLevel(const std::string& kind)
    {
        const std::vector<std::string> levels = shippedLevels();
        ASSERT_GE(levels.size(), 10u);
        for (const std::string& level : levels) {
            SCOPED_TRACE(level);
            play(level);
            WorldRenderer plain = renderer();
            plain.reuseScenery(false);
            const WorldRenderer tested = renderer();
            // The tested path draws a frame first, so that what it keeps from
            // one frame to the next is used as well as made; then the round
            // goes on past a step of the level's animation and the fighters'
            // landing, and what it kept has to follow.
            for (const char* moment : {"kept", "later"}) {
                SCOPED_TRACE(moment);
                draw(tested);
                const Image picture = draw(tested);
                const Image reference = draw(plain);
                const std::string name = kind + "-" + moment;
                keepShot(level, name + "-reference", reference);
                keepShot(level, name + "-tested", picture);
                const std::size_t differing = differingPixels(reference, picture);
                std::printf("%s (%s): %zu of %zu pixels differ\n", level.c_str(), name.c_str(), differing,
                            reference.data.size());
                EXPECT_LE(differing, MOST_DIFFERING);
                // A blank window would pass as well: the level has to be in the picture.
                EXPECT_GT(differingPixels(reference, Image{reference.width, reference.height,
                                                           std::vector<Color>(reference.data.size())}),
                          reference.data.size() / 2);
                match->runFor(0.4f);
            }
        }
    }

    static std::unique_ptr<WindowedMatch> match;
};

template <std::size_t Fighters, ScreenMode Mode>
std::unique_ptr<WindowedMatch> PixelComparison<Fighters, Mode>::match;

using LevelPixelGLTest = PixelComparison<FIGHTERS, ScreenMode::FullScreen>;
// Four views that follow their fighters, each with its own kept scenery.
using SplitLevelPixelGLTest = PixelComparison<4, ScreenMode::SplitScreen>;

TEST_F(LevelPixelGLTest, EveryLevelLooksTheSameOnBothPaths)
{
    compareEveryLevel("full");
}

TEST_F(SplitLevelPixelGLTest, EveryLevelLooksTheSameOnBothPathsInFourViews)
{
    compareEveryLevel("split");
}

} // namespace

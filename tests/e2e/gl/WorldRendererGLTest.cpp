// One frame of a round drawn by the world renderer on the real OpenGL
// renderer (Xvfb, Mesa's software OpenGL, 1920 x 1080) and read back.
#include "base/Image.h"
#include "base/Util.h"
#include "base/math/Matrix.h"
#include "match/Game.h"
#include "match/Round.h"
#include "platform/Video.h"
#include "renderer/Renderer.h"
#include "support/WindowedMatch.h"
#include "view/ViewTuning.h"
#include "world/Explosion.h"
#include "world/GameSettings.h"
#include "world/Player.h"
#include "world/Sprite.h"
#include "world/SpriteList.h"
#include "world/Weapon.h"
#include "world/World.h"
#include "world/weapon/LegacyWeapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::WindowedMatch;

namespace {

const char* const BACKGROUND = "textures/backgrounds/coast.tga";

class WorldRendererGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        match = std::make_unique<WindowedMatch>(KORVO_GAME_DIR, 2);
        match->write("levels/hall.json", WindowedMatch::HALL);
        match->settings.setMaxRounds(5);
        match->start("levels/hall.json", ScreenMode::FullScreen);
        // Past the markers of the round's first second.
        match->runFor(1.2f);
        width = match->getVideo().getScreen().clientWidth;
        height = match->getVideo().getScreen().clientHeight;
    }

    Image frame()
    {
        match->render();
        Image image;
        image.width = static_cast<std::uint64_t>(width);
        image.height = static_cast<std::uint64_t>(height);
        image.data.resize(image.width * image.height);
        globRenderer->readScreenData(width, height, image);
        return image;
    }

    Color pixel(const Image& image, int x, int y) const
    {
        return image.data[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)];
    }

    // Where a point of the world appears in the first player's view, in window pixels.
    std::pair<int, int> onScreen(const Vector& point) const
    {
        const Camera& camera = match->getGame().getRound()->getCamera(0).getCamera();
        const ViewParameters& view = match->getVideo().getView();
        const Matrix projection =
            Matrix::perspective(view.fieldOfView, float(width) / float(height), view.nearClip, view.farClip);
        const Vector ndc =
            projection * Matrix::lookAt(camera.getPosition(), camera.getFront(), camera.getUp()) * point;
        return {static_cast<int>((ndc.x + 1.0f) / 2.0f * float(width)),
                static_cast<int>((ndc.y + 1.0f) / 2.0f * float(height))};
    }

    // The mean colour of a picture between texture coordinates (u0, v0) and
    // (u1, v1), v = 0 its first row.
    static Color meanTexel(const std::string& file, float u0, float v0, float u1, float v1)
    {
        Image image;
        Util::loadTargaImage(file, image);
        const auto column = [&image](float u) {
            return std::min<std::uint64_t>(image.width - 1,
                                           static_cast<std::uint64_t>(u * float(image.width)));
        };
        const auto row = [&image](float v) {
            return std::min<std::uint64_t>(image.height - 1,
                                           static_cast<std::uint64_t>(v * float(image.height)));
        };
        std::vector<Color> texels;
        for (std::uint64_t y = row(std::min(v0, v1)); y <= row(std::max(v0, v1)); ++y) {
            for (std::uint64_t x = column(u0); x <= column(u1); ++x) {
                texels.push_back(image.data[y * image.width + x]);
            }
        }
        return mean(texels);
    }

    // The mean colour of the screen between two points of the world.
    Color meanOnScreen(const Image& screen, const Vector& from, const Vector& to) const
    {
        const auto [x0, y0] = onScreen(from);
        const auto [x1, y1] = onScreen(to);
        std::vector<Color> pixels;
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
                pixels.push_back(pixel(screen, x, y));
            }
        }
        return mean(pixels);
    }

    // The picture's mean colour where the background shows between two points of the world.
    Color backgroundBetween(const Vector& from, const Vector& to) const
    {
        const auto [x0, y0] = onScreen(from);
        const auto [x1, y1] = onScreen(to);
        return meanTexel(BACKGROUND, float(x0) / float(width), 1.0f - float(y0) / float(height),
                         float(x1) / float(width), 1.0f - float(y1) / float(height));
    }

    static Color mean(const std::vector<Color>& colors)
    {
        long r = 0, g = 0, b = 0;
        for (const Color& c : colors) {
            r += c.r;
            g += c.g;
            b += c.b;
        }
        const long n = std::max<long>(1, static_cast<long>(colors.size()));
        return Color(static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                     static_cast<std::uint8_t>(b / n));
    }

    static bool near(const Color& a, const Color& b, int tolerance)
    {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    std::unique_ptr<WindowedMatch> match;
    int width = 0;
    int height = 0;
};

::testing::AssertionResult looksLike(const Color& actual, const Color& expected, int tolerance)
{
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << ") is not near (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ")";
}

TEST_F(WorldRendererGLTest, FrameShowsTheBackgroundTheLevelAndTheCounters)
{
    ASSERT_EQ(width, 1920);
    ASSERT_EQ(height, 1080);
    const Image screen = frame();

    // An empty cell high in the hall shows the picture, stretched over the
    // window, its top row at the top.
    const Vector skyFrom(7.2f, 5.2f, 0.0f);
    const Vector skyTo(8.8f, 6.8f, 0.0f);
    EXPECT_TRUE(looksLike(meanOnScreen(screen, skyFrom, skyTo), backgroundBetween(skyFrom, skyTo), 12));

    // The front of the left wall shows the wall's block picture.
    const Vector wallFrom(0.05f, 3.05f, 1.0f);
    const Vector wallTo(0.95f, 5.95f, 1.0f);
    const Color wall = meanTexel("textures/blocks/001.tga", 0.0f, 0.0f, 0.99f, 0.99f);
    EXPECT_TRUE(looksLike(meanOnScreen(screen, wallFrom, wallTo), wall, 12));
    EXPECT_FALSE(near(wall, backgroundBetween(wallFrom, wallTo), 24)) << "the wall looks like the picture";

    // The HUD is drawn twice as large on this window.
    const int f = ViewTuning::hudScale(width, height);
    ASSERT_EQ(f, 2);
    // The rounds counter: a black box in the middle of the top edge with white text on it.
    const int left = width / 2 - 68 * f;
    const int middle = height - 12 * f;
    EXPECT_EQ(pixel(screen, left + 3, middle), Color(0, 0, 0, pixel(screen, left + 3, middle).a));
    EXPECT_NE(pixel(screen, left - 3, middle), Color(0, 0, 0, pixel(screen, left - 3, middle).a));
    int white = 0;
    for (int x = width / 2 - 59 * f; x < width / 2 + (-59 + 120) * f; ++x) {
        for (int y = height - 20 * f; y < height - 4 * f; ++y) {
            const Color c = pixel(screen, x, y);
            white += c.r > 200 && c.g > 200 && c.b > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 100);

    // The live ranking: two translucent blue rows at the top right, the names 9 characters long.
    const int rankingX = width - (8 * 15 + 3) * f;
    for (int row = 0; row < 2; ++row) {
        const int y = height - (20 + 16 * row - 8) * f;
        const Color inside = pixel(screen, rankingX + 2, y);
        EXPECT_GT(inside.b - std::max(inside.r, inside.g), 100) << "row " << row;
        const Color outside = pixel(screen, rankingX - 3, y);
        EXPECT_LT(outside.b - std::max(outside.r, outside.g), 100) << "row " << row;
    }
    const Color below = pixel(screen, rankingX + 2, height - (20 + 32 - 8) * f);
    EXPECT_LT(below.b - std::max(below.r, below.g), 100);
}

// A square of the world in the plane z, as its lower-left corner and side.
struct Square
{
    const char* what;
    Vector corner;
    float side;
};

TEST_F(WorldRendererGLTest, BurstsBloodAndBlastsShowOnlyTheirDiscs)
{
    World& world = match->getGame().getRound()->getWorld();
    std::vector<Player>& fighters = world.getPlayers();
    const Weapon bazooka = Weapon::values().at(1);
    ASSERT_EQ(bazooka.getName(), "bazooka");
    const auto& boomPictures = dynamic_cast<const LegacyWeapon&>(bazooka.getImpl()).getTextures().boom;

    // A rocket towards the nearer side wall, flying until it bursts.
    const float x =
        (fighters[0].getCollisionRect().leftBottom.x + fighters[0].getCollisionRect().rightTop.x) / 2;
    bazooka.shoot(fighters[0], x < 8.0f ? Orientation::Left : Orientation::Right, world);
    Sprite* blast = nullptr;
    for (int step = 0; step < 300 && blast == nullptr; ++step) {
        match->runFor(WindowedMatch::STEP);
        for (const SpriteList::Handle handle : world.getSpriteList().getHandles()) {
            Sprite* sprite = world.getSpriteList().get(handle);
            if (sprite->getTextures() == &boomPictures) {
                blast = sprite;
            }
        }
    }
    ASSERT_NE(blast, nullptr) << "the rocket never burst";

    blast->setDraw(false);
    const Image without = frame();
    blast->setDraw(true);
    const Color magenta(255, 0, 255, 255);
    world.getExplosionList().add(Vector(5.0f, 5.5f, 0.0f), 1.0f, 1.2f, magenta);
    world.getExplosionList().add(Vector(11.0f, 5.5f, 0.0f), 0.45f, 0.5f, Color::RED);
    const Image with = frame();

    const Square squares[] = {
        {"burst", Vector(4.0f, 4.5f, 0.6f), 2.0f},
        {"blood", Vector(10.55f, 5.05f, 0.6f), 0.9f},
        {"blast", Vector(blast->getPosition().x, blast->getPosition().y, blast->getZ()), blast->getSize().x},
    };
    for (const Square& square : squares) {
        SCOPED_TRACE(square.what);
        // The corners of the picture are clear: they show what lies behind.
        const float inset = square.side * 0.01f;
        const float corner = square.side * 0.09f;
        for (const Vector& offset : {Vector(inset, inset, 0), Vector(square.side - inset - corner, inset, 0),
                                     Vector(inset, square.side - inset - corner, 0),
                                     Vector(square.side - inset - corner, square.side - inset - corner, 0)}) {
            const Vector from = square.corner + offset;
            const Vector to = from + Vector(corner, corner, 0);
            EXPECT_TRUE(looksLike(meanOnScreen(with, from, to), meanOnScreen(without, from, to), 10))
                << "corner at " << offset.x << ", " << offset.y;
        }
        // And the disc itself is there.
        const Vector middle = square.corner + Vector(square.side * 0.4f, square.side * 0.4f, 0);
        const Vector middleTo = middle + Vector(square.side * 0.2f, square.side * 0.2f, 0);
        EXPECT_FALSE(
            looksLike(meanOnScreen(with, middle, middleTo), meanOnScreen(without, middle, middleTo), 30));
    }
}

} // namespace

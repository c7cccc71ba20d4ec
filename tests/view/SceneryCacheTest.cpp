#include "view/SceneryCache.h"

#include "base/math/Camera.h"
#include "match/PlayerCamera.h"
#include "platform/Video.h"
#include "support/FighterWorld.h"
#include "world/Explosion.h"
#include "world/FaceList.h"
#include "world/LevelRenderData.h"
#include "world/Player.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace Korvo;
using namespace Korvo::Testing;

namespace {

const std::vector<std::string> ROOM = {
    "########", "#......#", "#......#", "#..bbb.#", "########",
};

class SceneryCacheTest : public ::testing::Test
{
protected:
    SceneryCacheTest()
    {
        fighters.start(0, 1.0f, 1.0f);
        camera.setPosition(Vector(4.0f, 2.5f, 8.0f));
        camera.rotate(180.0f, 0.0f, 0.0f);
    }

    std::uint64_t key() const
    {
        return SceneryCache::signature(fighters.getWorld(), camera, view, screen, optics);
    }

    mutable FighterWorld fighters{ROOM, 1};
    Camera camera;
    PlayerView view{0, 0, 800, 600};
    ScreenParameters screen{800, 600, 32, 0, true};
    ViewParameters optics;
};

// What moves, blasts or ripples is drawn over the copy every frame; it must
// not make the copy be taken again, or nothing is ever reused.
TEST_F(SceneryCacheTest, StaysWhileOnlyFightersExplosionsAndWaterChange)
{
    const std::uint64_t before = key();
    fighters.hold(0, Player::CONTROL_RIGHT);
    fighters.getWorld().getExplosionList().add(Vector(3.0f, 2.0f, 0.0f), 1.0f, 1.0f, Color::RED);
    fighters.runFor(0.2f);
    EXPECT_EQ(key(), before);
}

// Anything that moves the scenery's pixels must give another signature, or
// the frame shows the old picture.
TEST_F(SceneryCacheTest, ChangesWithTheCameraTheViewAndTheOptics)
{
    const std::uint64_t before = key();
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"camera moved", [&] { camera.setPosition(camera.getPosition() + Vector(0.01f, 0.0f, 0.0f)); }},
        {"camera turned", [&] { camera.rotate(0.0f, 0.5f, 0.0f); }},
        {"view moved", [&] { view.x += 1; }},
        {"view resized", [&] { view.height -= 2; }},
        {"window resized", [&] { screen.clientWidth = 1024; }},
        {"field of view", [&] { optics.fieldOfView = 50.0f; }},
        {"far clip", [&] { optics.farClip = 50.0f; }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.first);
        const Camera savedCamera = camera;
        const PlayerView savedView = view;
        const ScreenParameters savedScreen = screen;
        const ViewParameters savedOptics = optics;
        change.second();
        EXPECT_NE(key(), before);
        camera = savedCamera;
        view = savedView;
        screen = savedScreen;
        optics = savedOptics;
        EXPECT_EQ(key(), before);
    }
}

// The scenery itself changes while the camera stands still: walls step
// through their animation and fires burn sprite faces away.
TEST(SceneryCacheFacesTest, ChangesWhenAFaceShowsAnotherPicture)
{
    FighterWorld fighters({"#"}, 1);
    // An animated wall (block 2) and a front sprite (block 3) beside a plain
    // wall, read by the next round's world from the working directory.
    std::ofstream("levels/test.json") << R"({"width": 3, "height": 1, "blocks": [2, 3, 1], "elevators": []})";
    fighters.nextRound();
    Camera camera;
    camera.setPosition(Vector(1.5f, 0.5f, 4.0f));
    const PlayerView view{0, 0, 800, 600};
    const ScreenParameters screen{800, 600, 32, 0, true};
    const ViewParameters optics;
    World& world = fighters.getWorld();
    ASSERT_EQ(world.getLevelRenderData().getSprites().size(), 1u);
    const auto key = [&] { return SceneryCache::signature(world, camera, view, screen, optics); };

    const std::uint64_t first = key();
    world.getLevelRenderData().update(0.2f);
    EXPECT_EQ(key(), first) << "no frame step yet";
    world.getLevelRenderData().update(0.2f);
    const std::uint64_t stepped = key();
    EXPECT_NE(stepped, first) << "the animated wall shows its second picture";

    world.getLevelRenderData().getSprites().setHidden(0, true);
    EXPECT_NE(key(), stepped) << "the burnt sprite face";
}

} // namespace

/*
 * Builds whole rounds from level files and checks what World sets up, moves and reports. The
 * fixture loads the resources from a small game directory; build then makes a World from them and
 * a level path, mirrored on request. The tests reach the parts through the world's getters,
 * advance them together with update, and compare the results with what the level files hold. A
 * world refers to the fixture's settings and resources, so it must be gone before they are.
 */
#include "world/World.h"
#include "base/Exception.h"
#include "base/math/Math.h"
#include "console/Console.h"
#include "platform/Sound.h"
#include "platform/TextureManager.h"
#include "support/ConsoleLog.h"
#include "support/DrawingFixture.h"
#include "support/GameDirectory.h"
#include "support/TempDir.h"
#include "support/TestLevels.h"
#include "world/ElevatorList.h"
#include "world/Explosion.h"
#include "world/Fire.h"
#include "world/GameResources.h"
#include "world/GameSettings.h"
#include "world/Level.h"
#include "world/LevelRenderData.h"
#include "world/SpriteList.h"
#include "world/Water.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Korvo;
using Korvo::Testing::consoleLog;
using Korvo::Testing::GameDirectory;
using Korvo::Testing::RendererScope;
using Korvo::Testing::WorkingDirectory;

namespace {

// The resources of the small game directory, loaded once per test; the
// worlds are built from its levels, with the game directory as working
// directory as in the game.
class WorldTest : public ::testing::Test
{
protected:
    // Members are built in the order of their declarations, not of this list: game comes before
    // here, and console before sound.
    WorldTest() : here(game.dir().path()), textures(".tga"), sound(20, console)
    {
        resources.load(console, textures, sound);
        resources.loadRoundResources();
    }

    // The body runs before the members are destroyed, so the water kinds let go of their samples
    // while sound still exists.
    ~WorldTest() override { Water::initialize({}); }

    std::unique_ptr<World> build(const std::string& path, bool mirror = false)
    {
        return std::make_unique<World>(settings, resources, console, path, mirror);
    }

    // mark is the length of the log at an earlier moment, so messages from loading the resources
    // are cut off.
    std::string consoleSince(std::size_t mark) const { return consoleLog(console).substr(mark); }

    RendererScope scope;
    GameDirectory game;
    WorkingDirectory here;
    Console console{2};
    TextureManager textures;
    Sound sound;
    GameResources resources;
    GameSettings settings;
};

// Fires by type number, with the cell of their tree.
std::map<std::uint32_t, std::pair<float, float>> fireCells(const World& world)
{
    std::map<std::uint32_t, std::pair<float, float>> cells;
    for (const FireList::Fire& fire : world.getFireList().getFires()) {
        // A second fire of the same type would overwrite the first, so the result holds one cell
        // per type. The map sorts by number, which makes the comparison independent of the order
        // of the fires.
        cells[fire.type.number] = {fire.location.x, fire.location.y};
    }
    return cells;
}

// At 61 ticks a second each picture lasts one second. The second pair begins at index 2, the value
// getFrame gives for it.
const std::int16_t TWO_PICTURES[] = {0, 61, 1, 61, ANIMATION_END};

} // namespace

TEST_F(WorldTest, BuildsTheRoundFromTheLevelFileAndReportsIt)
{
    const std::size_t mark = consoleLog(console).size();
    const auto world = build("levels/arena.json");

    EXPECT_EQ(consoleSince(mark), "...Width   : 8\n"
                                  "...Height  : 6\n"
                                  "...Preparing faces\n"
                                  "...Walls   : 68\n"
                                  "...Sprites : 3\n"
                                  "...Water   : 13\n"
                                  "...Level initialization\n"
                                  "...Loading elevators\n");
    EXPECT_EQ(world->getLevel().getWidth(), 8);
    EXPECT_EQ(world->getLevel().getHeight(), 6);
    EXPECT_EQ(world->getLevelRenderData().getWalls().size(), 68u);
    EXPECT_EQ(&world->getSettings(), &settings);
    EXPECT_EQ(&world->getResources(), &resources);

    // Row 4 of the file, counted from the top, is the top of the third row from the bottom.
    const std::vector<Elevator>& elevators = world->getElevatorList().getElevators();
    ASSERT_EQ(elevators.size(), 1u);
    EXPECT_EQ(elevators[0].getPosition(), Vector(3, 2, 0));

    EXPECT_EQ(fireCells(*world),
              (std::map<std::uint32_t, std::pair<float, float>>{{0, {2, 4}}, {1, {5, 4}}}));
    EXPECT_EQ(world->getBackground(), "sky.tga");

    EXPECT_TRUE(world->getSpriteList().empty());
    EXPECT_TRUE(world->getExplosionList().getExplosions().empty());
    EXPECT_FALSE(world->hasPlayers());
    // This world is built without players, and getPlayers throws then; hasPlayers is the way to
    // ask first.
    EXPECT_EQ(TestLevels::failure([&] { world->getPlayers(); }), "GameException: This world has no players");
}

TEST_F(WorldTest, MirroredRoundMirrorsLevelElevatorsAndTrees)
{
    const auto world = build("levels/arena.json", true);
    // In a level 8 wide a cell at x moves to 7 - x: this block comes from 2 to 5, the elevator
    // goes from 3 to 4, and the trees at 2 and 5 change places.
    EXPECT_EQ(world->getLevel().getBlockMeta(5, 3).getIndex(), 2u);
    EXPECT_EQ(world->getElevatorList().getElevators().at(0).getPosition(), Vector(4, 2, 0));
    EXPECT_EQ(fireCells(*world),
              (std::map<std::uint32_t, std::pair<float, float>>{{0, {5, 4}}, {1, {2, 4}}}));
}

TEST_F(WorldTest, UpdateMovesEveryPartByTheStep)
{
    const auto world = build("levels/arena.json");
    Sprite sprite(TWO_PICTURES, &resources.getBlockTextures());
    const SpriteList::Handle handle = world->getSpriteList().addSprite(sprite);
    // Starts at 0.2 and grows by 0.61 a second: 0.505 after the first half second, 0.81 after the
    // next, which is past the limit of 0.8.
    world->getExplosionList().add(Vector(1, 1, 0), 0.2f, 0.8f, Color::RED);
    const Elevator& elevator = world->getElevatorList().getElevators().at(0);

    // The elevator waits 0.25 s at its first point; the sprite is half way
    // through its first picture of 61 ticks.
    world->update(0.5f);
    EXPECT_EQ(world->getSpriteList().get(handle)->getFrame(), 0u);
    EXPECT_NEAR(world->getSpriteList().get(handle)->getDelay(), 30.5f, 1e-4f);
    ASSERT_EQ(world->getExplosionList().getExplosions().size(), 1u);
    EXPECT_NEAR(world->getExplosionList().getExplosions()[0].now, 0.2f + 0.61f * 0.5f, 1e-5f);
    // The wait ended within this step, but the 0.25 s left over are not used for moving; the
    // journey starts with the next update.
    EXPECT_EQ(elevator.getPosition(), Vector(3, 2, 0));
    // One frame of the block animations has passed (0.5 > 0.328).
    const LevelRenderData& geometry = world->getLevelRenderData();
    for (std::size_t i = 0; i < geometry.getWalls().size(); ++i) {
        const Face& face = geometry.getWalls().getFaces()[i];
        EXPECT_EQ(face.frame, face.block->getIndex() == 2 ? 1u : 0u);
    }
    // 122 degrees a second for 0.5 s.
    EXPECT_NEAR(geometry.getWaterList().getPhase(), 61.0f, 1e-3f);

    world->update(0.5f);
    // 30.5 + 30.5 reaches the 61 ticks of the first picture.
    EXPECT_EQ(world->getSpriteList().get(handle)->getFrame(), 2u);
    // Explosions leave once past their size.
    EXPECT_TRUE(world->getExplosionList().getExplosions().empty());
    // Under way to (4, 5) at 1.83 blocks per second.
    const float travelled = 1.83f * 0.5f;
    // The way from (3, 2) to (4, 5) is (1, 3) with length sqrt(10). The 0.915 blocks travelled
    // thus split into about 0.289 in x and three times that, 0.868, in y.
    EXPECT_NEAR(elevator.getPosition().x, 3 + travelled / std::sqrt(10.0f), 1e-4f);
    EXPECT_NEAR(elevator.getPosition().y, 2 + 3 * travelled / std::sqrt(10.0f), 1e-4f);
}

TEST_F(WorldTest, RaisingWaterFloodsTheNextRowAndRebuildsOnlyTheWater)
{
    const auto world = build("levels/arena.json");
    const LevelRenderData& geometry = world->getLevelRenderData();
    ASSERT_EQ(world->getLevel().getWaterLevel(), 0);

    world->raiseWater();
    EXPECT_TRUE(world->getLevel().isRaisingWater());
    EXPECT_EQ(world->getLevel().getWaterLevel(), 1);
    EXPECT_EQ(world->getLevel().getBlockMeta(1, 1).getIndex(), 4u);
    EXPECT_EQ(world->getLevel().getBlockMeta(6, 1).getIndex(), 4u);
    // Six open water cells of three faces each, and the fall.
    EXPECT_EQ(geometry.getWater().size(), 19u);
    // Walls and sprites keep the counts they had after the build, while the water faces went from
    // 13 to 19.
    EXPECT_EQ(geometry.getWalls().size(), 68u);
    EXPECT_EQ(geometry.getSprites().size(), 3u);
    // The tops of six water cells (front, back and surface) and the fall's foot move with the waves.
    EXPECT_EQ(geometry.getWaterList().getEntries().size(), 6u * (2 + 2 + 4) + 2);
}

TEST_F(WorldTest, BackgroundIsTheLevelsOwnWhenListedElseRandom)
{
    // This level names a picture that the resources do not hold, so one must be drawn at random,
    // as for a level that names none.
    game.write(
        "levels/unlisted.json",
        R"({"width": 2, "height": 2, "background": "moon.tga", "blocks": [0, 0, 1, 1], "elevators": []})");
    const auto named = build("levels/arena.json");
    const auto plain = build("levels/plain.json");
    const auto unlisted = build("levels/unlisted.json");
    const TextureDictionary& backgrounds = resources.getBackgroundTextures();
    ASSERT_EQ(backgrounds.size(), 3u);

    Math::randomEngine.seed(7);
    std::map<std::string, int> drawn;
    // Two random draws in each of 300 rounds make 600, spread over three pictures.
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(named->findBackground(backgrounds), "sky.tga");
        ++drawn[plain->findBackground(backgrounds)];
        ++drawn[unlisted->findBackground(backgrounds)];
    }
    ASSERT_EQ(drawn.size(), 3u);
    for (const auto& entry : drawn) {
        EXPECT_EQ(backgrounds.count(entry.first), 1u) << entry.first;
        // 200 expected of each; far from a fixed choice.
        EXPECT_GT(entry.second, 140) << entry.first;
    }

    // With nothing to choose from the name is empty, even when the level names one.
    EXPECT_EQ(named->findBackground({}), "");
    EXPECT_EQ(plain->findBackground({}), "");
    EXPECT_EQ(plain->findBackground({{"only.tga", Texture{}}}), "only.tga");
}

// The same seed picks the same picture whatever order the pictures were
// loaded in (the file system lists a folder in an order of its own), so a
// round played again on another machine draws what it drew.
TEST_F(WorldTest, RandomBackgroundDoesNotDependOnTheOrderThePicturesCameIn)
{
    const auto plain = build("levels/plain.json");
    const std::vector<std::string> names = {"a.tga", "b.tga", "c.tga", "d.tga", "e.tga", "f.tga", "g.tga"};
    TextureDictionary forwards;
    TextureDictionary backwards;
    for (std::size_t i = 0; i < names.size(); ++i) {
        forwards.emplace(names[i], Texture{});
        // Counts down from the last name, so both maps hold the same keys, put in in opposite
        // order.
        backwards.emplace(names[names.size() - 1 - i], Texture{});
    }
    // std::equal with three iterators expects the second range to be at least as long as the
    // first; both hold seven entries.
    ASSERT_FALSE(std::equal(forwards.begin(), forwards.end(), backwards.begin(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }))
        << "the two maps iterate alike and show nothing";
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // Seeded again before each call, so both start from the same random state. Twenty seeds,
        // because with seven pictures a single one could agree by chance.
        Math::randomEngine.seed(seed);
        const std::string first = plain->findBackground(forwards);
        Math::randomEngine.seed(seed);
        EXPECT_EQ(plain->findBackground(backwards), first) << "seed " << seed;
    }
}

TEST_F(WorldTest, DamagedLevelNamesTheFile)
{
    // error is the name of the exception type that opens the text returned by failure. Wrong block
    // data gives DataException, a missing or mistyped field JsonException, and a file cut short
    // IoException.
    struct Case
    {
        const char* damage;
        std::string content;
        const char* error;
    };
    const Case cases[] = {
        {"block index beyond the definitions",
         R"({"width": 2, "height": 1, "blocks": [0, 99], "elevators": []})", "DataException"},
        {"more blocks than cells", R"({"width": 1, "height": 1, "blocks": [0, 1], "elevators": []})",
         "DataException"},
        {"no columns", R"({"width": 0, "height": 1, "blocks": [], "elevators": []})", "DataException"},
        {"cut short", R"({"width": 2, "height": 1, "blo)", "IoException"},
        {"no elevator list", R"({"width": 2, "height": 1, "blocks": [0, 1]})", "JsonException"},
        {"control point without a row",
         R"({"width": 2, "height": 1, "blocks": [0, 1], "elevators": [{"controlPoints": [{"x": 1}]}]})",
         "JsonException"},
        {"width as text", R"({"width": "2", "height": 1, "blocks": [0, 1], "elevators": []})",
         "JsonException"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        // Each case overwrites the same file, so it has to be written before the build that reads
        // it.
        game.write("levels/broken.json", c.content);
        const std::string error = TestLevels::failure([&] { build("levels/broken.json"); });
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << error;
        EXPECT_NE(error.find("levels/broken.json"), std::string::npos) << error;
    }
    EXPECT_NE(TestLevels::failure([&] { build("levels/none.json"); }).find("IoException"), std::string::npos);
}

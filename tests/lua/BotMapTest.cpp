#include "support/ScriptFixture.h"
#include "support/ShippedGame.h"
#include "world/Level.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::ScriptFixture;

namespace {

// A ledge above a pit of water: one row more of water still leaves it dry.
const std::vector<std::string> LEDGE = {
    "##########", "#........#", "#........#", "#........#",
    "#....#####", "#bbbb#####", "#bbbb#####", "##########",
};

constexpr std::size_t FIGHTERS = 4;

std::string shippedBot(const std::string& name)
{
    std::ifstream file(Testing::shippedGameFolder() + "profiles/" + name + "/script.lua");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// After the bot's own code: reports every step in which the bot read the whole
// level, which it does only to build its map.
const char* const MAP_WATCH = R"(
local botStart, botUpdate = roundStart, roundUpdate
local reads, steps = 0, 0
function roundStart(round)
  local blockAt = round.level.blockAt
  round.level.blockAt = function(x, y) reads = reads + 1 return blockAt(x, y) end
  steps = 0
  botStart(round)
end
function roundUpdate(round, time)
  steps = steps + 1
  reads = 0
  botUpdate(round, time)
  if reads >= round.level.width * round.level.height then
    script.console.print("map " .. round.player.name .. " " .. steps)
  end
end
)";

// The steps at which each fighter rebuilt its map, by name.
std::map<std::string, std::vector<int>> rebuilds(const std::string& log)
{
    std::map<std::string, std::vector<int>> steps;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t last = line.rfind(' ');
        if (line.rfind("map ", 0) == 0 && last != std::string::npos) {
            steps[line.substr(4, last - 4)].push_back(std::stoi(line.substr(last + 1)));
        }
    }
    return steps;
}

} // namespace

// The water rises a row: every bot builds its map again once, each in a step
// of its own, in the order of their names, and not again until the next row
// (three seconds later the water has not moved).
TEST(BotMapTest, TheBotsRebuildTheirMapsOncePerRowOfWaterEachInItsOwnStep)
{
    for (const char* bot : {"Vilma", "Teodor"}) {
        ScriptFixture round(LEDGE, FIGHTERS);
        for (std::size_t i = 0; i < FIGHTERS; ++i) {
            round.script(i, shippedBot(bot) + MAP_WATCH);
        }
        // Out of name order on the ledge, so that the order is the names' and not the places'.
        round.startRound({{8.5f, 4.0f}, {5.5f, 4.0f}, {7.5f, 4.0f}, {6.5f, 4.0f}});
        round.step(60);
        EXPECT_TRUE(rebuilds(round.log()).empty()) << bot << round.log();

        const int risen = 60;
        const Level& level = round.world.getWorld().getLevel();
        const std::int32_t water = level.getWaterLevel();
        round.world.getWorld().raiseWater();
        ASSERT_EQ(level.getWaterLevel(), water + 1);
        round.step(400);
        const std::map<std::string, std::vector<int>> steps = rebuilds(round.log());
        ASSERT_EQ(steps.size(), FIGHTERS) << bot << round.log();
        for (std::size_t i = 0; i < FIGHTERS; ++i) {
            const std::string name = "fighter " + std::to_string(i + 1);
            ASSERT_TRUE(round.world.player(i).isAlive()) << bot << " " << name;
            EXPECT_EQ(steps.at(name), std::vector<int>{risen + 1 + static_cast<int>(i)})
                << bot << " " << name;
        }
        EXPECT_EQ(round.log().find("Script error"), std::string::npos) << round.log();
    }
}

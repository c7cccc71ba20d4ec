/*
 * Lets two players fight a deathmatch with one weapon until the fixture calls it decided, then
 * prints the last round's messages.
 */
#include "Game.h"
#include "Person.h"
#include "Player.h"
#include "Round.h"
#include "gamemodes/DeathMatch.h"
#include "support/MatchFixture.h"

#include <gtest/gtest.h>

using namespace Korvo;
using Korvo::Testing::MatchFixture;

namespace {

const std::vector<std::string> ARENA = {
    "################", "#..............#", "#..............#", "#..............#", "################",
};

} // namespace

TEST(MatchTest, ADeathmatchRoundIsFoughtToTheEnd)
{
    MatchFixture match(2);
    // Equal bounds leave no spread in the ammo.
    match.settings.setAmmoRange({500, 500});
    match.useOnlyWeapon("laser");
    DeathMatch mode;
    match.start(mode, {match.addLevel("arena", ARENA)});
    match.setPilot(MatchFixture::fighter());
    // Stops here if undecided, before back() reads the rounds.
    ASSERT_TRUE(match.runUntilDecided(60.0f)) << match.log();
    for (const auto& m : match.getRounds().back().messages) {
        std::cout << m << "\n";
    }
}

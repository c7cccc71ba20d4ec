/*
 * Supplies the default behaviour that the concrete modes inherit or call piecemeal. The match
 * options are stored once by initializeGame and read later by the sudden-death rule and by derived
 * modes. Placement runs from the level's starting positions through a shuffle to startPlayer,
 * which arms each fighter and starts his round. For the score table, playerEntry turns a person's
 * counts into one line, and getRanking decides the order of the lines.
 */
#include "match/modes/GameModeBase.h"

#include "base/Exception.h"
#include "base/Log.h"
#include "base/math/Math.h"
#include "people/Person.h"
#include "world/GameSettings.h"
#include "world/InfoMessageQueue.h"
#include "world/Level.h"
#include "world/Player.h"
#include "world/PlayerEventListener.h"
#include "world/Weapon.h"
#include "world/World.h"

#include <algorithm>
#include <limits>

namespace Korvo {

void GameModeBase::initializeGame(std::vector<Player>&, bool quick, bool global)
{
    quickLiquid = quick;
    globalAssistances = global;
}

std::unique_ptr<RoundState> GameModeBase::initializeRound(std::vector<Player>&, World& world) const
{
    return std::make_unique<PlainRound>(world.getMessageQueue(), world.getSettings());
}

// Reached from stateOf when the cast fails, so a state made by another mode stops the judging
// instead of being read as the wrong type.
void GameModeBase::wrongState()
{
    KORVO_THROW(GameException, "A round judged by a game mode that did not prepare it");
}

std::vector<Level::Position> GameModeBase::startingPositions(const Level& level, Log& log)
{
    std::vector<Level::Position> positions;
    try {
        level.findStartingPositions(positions);
    } catch (const GameException&) {
        // Nothing but walls: the fighters are pushed out of them once stuck.
        log.printLine("...No free cell in this level: every fighter starts at its centre");
        // Replaces whatever the list holds with one cell, so callers can take a remainder by its
        // size without dividing by zero.
        positions.assign(1, Level::Position(level.getWidth() / 2, level.getHeight() / 2));
    }
    return positions;
}

void GameModeBase::startPlayer(Player& player, World& world, const Level::Position& position)
{
    const GameSettings& settings = world.getSettings();
    const GameSettings::AmmoRange& range = settings.getAmmoRange();
    const std::int32_t ammo = Math::random(range.first, range.second);
    // Ammunition and weapon are drawn per call, so two fighters of the same round can start with
    // different ones.
    const Weapon weapon = Weapon::getRandomEnabled(settings);
    player.startRound(world, static_cast<float>(position.first), static_cast<float>(position.second), ammo,
                      weapon);
}

void GameModeBase::initializePlayerPositions(Log& log, std::vector<Player>& players, World& world) const
{
    log.printLine("...Preparing base players");
    std::vector<Level::Position> positions = startingPositions(world.getLevel(), log);
    std::shuffle(positions.begin(), positions.end(), Math::randomEngine);
    for (std::size_t i = 0; i < players.size(); ++i) {
        // With more fighters than positions the list is reused from its start: with 3 positions,
        // fighters 3 and 4 get the cells of fighters 0 and 1.
        startPlayer(players[i], world, positions[i % positions.size()]);
    }
}

bool GameModeBase::checkForSuddenDeathMode(World& world, const std::vector<Player*>& alivePlayers) const
{
    // Two left alive count only if more than two play; otherwise a duel would be in sudden death
    // from its first step.
    return quickLiquid || (alivePlayers.size() == 2 && world.getPlayers().size() > 2);
}

void GameModeBase::tellEveryone(World& world, const std::string& text)
{
    for (const Player& player : world.getPlayers()) {
        world.getMessageQueue().add(player, text);
    }
}

Ranking::Entry GameModeBase::playerEntry(const Player& player, const Color& background)
{
    const Person& person = player.getPerson();
    Ranking::Entry entry;
    entry.name = person.name;
    // Counts read from a file may add up beyond 32 bits.
    entry.points = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(person.getPoints(), std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
    entry.kills = person.kills;
    entry.deaths = person.deaths;
    entry.assistances = person.assistances;
    entry.penalties = person.penalties;
    // The name colour tells the living from the dead at the moment the table is built.
    entry.fontColor = player.isAlive() ? ALIVE_COLOR : DEAD_COLOR;
    entry.bgColor = background;
    return entry;
}

Ranking GameModeBase::getRanking(const std::vector<Player>& players) const
{
    std::vector<const Player*> order;
    for (const Player& player : players) {
        order.push_back(&player);
    }
    // Points decide first, then wins, then total damage, each in descending order. Sorting
    // pointers leaves the players themselves in place, and the stable sort keeps full ties in
    // player order.
    std::stable_sort(order.begin(), order.end(), [](const Player* a, const Player* b) {
        const Person& first = a->getPerson();
        const Person& second = b->getPerson();
        if (first.getPoints() != second.getPoints()) {
            return first.getPoints() > second.getPoints();
        }
        if (first.wins != second.wins) {
            return first.wins > second.wins;
        }
        return first.totalDamage > second.totalDamage;
    });
    Ranking ranking;
    for (const Player* player : order) {
        ranking.entries.push_back(playerEntry(*player, PLAYER_BACKGROUND));
    }
    return ranking;
}

} // namespace Korvo

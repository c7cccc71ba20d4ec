/*
 * Plays a match between teams, with membership following from a player's index modulo the team
 * count. That rule colours the definitions, fills the round's map of players to teams, and groups
 * players for sudden death and the score table, so the order of players must stay the same
 * throughout a match. Judging the end of a round goes through the map in TeamRound instead.
 * Placement rotates through the teams on its own, from a random start.
 */
#include "match/modes/TeamDeathMatch.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/math/Math.h"
#include "people/Person.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"
#include "world/World.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Korvo {

namespace {

// The index of a body part by its key in the skin file.
std::size_t skinPart(const char* key)
{
    for (std::size_t i = 0; i < PlayerSkinColors::PARTS; ++i) {
        if (std::string(PlayerSkinColors::KEYS[i]) == key) {
            return i;
        }
    }
    // A key missing from the table throws rather than giving an index outside the colours.
    KORVO_THROW(GameException, Format("No skin part {0}") << key);
}

// Sums of the members' counts, kept within 32 bits.
void add(std::int32_t& total, std::int32_t amount)
{
    // The sum is formed in 64 bits, where two 32-bit values cannot overflow, and then clamped:
    // 2147483647 plus 1 stays 2147483647.
    const std::int64_t sum = std::int64_t(total) + amount;
    total = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// The listener is given the playerTeams member, not the moved-from parameter, so that member has
// to be initialized first.
TeamRound::TeamRound(InfoMessageQueue& messageQueue, const GameSettings& settings, PlayerTeams teams,
                     bool friendlyFire, bool globalAssistances)
    : playerTeams(std::move(teams)),
      listener(messageQueue, settings, friendlyFire, playerTeams, globalAssistances)
{
}

const Team* TeamRound::teamOf(Player* player) const
{
    const auto found = playerTeams.find(player);
    return found != playerTeams.end() ? found->second : nullptr;
}

// Clamping keeps the count usable as a divisor and as a bound for TEAMS: 0 becomes 1, and 9
// becomes 4.
TeamDeathMatch::TeamDeathMatch(std::int32_t teams, bool friendlyFireOn)
    : teamsCount(std::clamp<std::int32_t>(teams, 1, static_cast<std::int32_t>(Team::TEAMS.size()))),
      friendlyFire(friendlyFireOn)
{
}

std::string TeamDeathMatch::getName() const
{
    return Format("Team deathmatch ({0} teams, FF: {1})") << teamsCount << (friendlyFire ? "on" : "off");
}

const Team& TeamDeathMatch::getPlayerTeam(std::int32_t index) const
{
    // A negative index would give a negative remainder.
    const std::int32_t team = ((index % teamsCount) + teamsCount) % teamsCount;
    // With 3 teams, index 4 gives team 1, and index -1 gives (-1 + 3) % 3 = 2.
    return Team::TEAMS[static_cast<std::size_t>(team)];
}

void TeamDeathMatch::initializePlayers(std::vector<Game::PlayerDefinition>& definitions)
{
    // The two keys are looked up on the first call only; later calls reuse the indices.
    static const std::size_t hairTop = skinPart("hairTop");
    static const std::size_t trousers = skinPart("trousers");
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const Color& color = getPlayerTeam(static_cast<std::int32_t>(i)).color;
        definitions[i].colors[hairTop] = color;
        definitions[i].colors[trousers] = color;
    }
}

std::unique_ptr<RoundState> TeamDeathMatch::initializeRound(std::vector<Player>& players, World& world) const
{
    TeamRound::PlayerTeams playerTeams;
    for (std::size_t i = 0; i < players.size(); ++i) {
        // Keys are the players' addresses, so lookups work only while the players stay where they
        // are in memory.
        playerTeams[&players[i]] = &getPlayerTeam(static_cast<std::int32_t>(i));
    }
    return std::make_unique<TeamRound>(world.getMessageQueue(), world.getSettings(), std::move(playerTeams),
                                       friendlyFire, globalAssistances);
}

void TeamDeathMatch::initializePlayerPositions(Log& log, std::vector<Player>& players, World& world) const
{
    log.printLine("...Preparing team players");
    const std::vector<Level::Position> positions = startingPositions(world.getLevel(), log);
    const auto count = static_cast<std::int32_t>(positions.size());
    // Each team draws from its own block of consecutive positions; the
    // remainder of the division is left out.
    std::int32_t block = count / teamsCount;
    // With 10 positions and 3 teams a block is 3 cells: 0 to 2, 3 to 5 and 6 to 8, and cell 9
    // stays unused.
    const bool shared = block == 0;
    if (shared) {
        // Too few positions for a block per team: each team gets one spot,
        // and teams share them in turn.
        log.printLine(Format("...Only {0} starting positions for {1} teams: teams share them")
                      << count << teamsCount);
        block = 1;
    }
    // A random first block keeps a team from getting the same part of the level each round. As c
    // grows by one per player, team mates, who are teamsCount apart, land in the same block.
    std::int32_t c = Math::random(teamsCount);
    for (Player& player : players) {
        const std::int32_t f = Math::random(block);
        std::int32_t position = block * (c % teamsCount) + f;
        if (shared) {
            // With 2 positions and 3 teams, c % 3 can be 2, which wraps to position 0.
            position %= count;
        }
        // Nothing keeps two team mates from drawing the same cell.
        startPlayer(player, world, positions[static_cast<std::size_t>(position)]);
        ++c;
    }
}

bool TeamDeathMatch::checkRoundOver(const RoundState& round, World& world,
                                    const std::vector<Player*>& alivePlayers) const
{
    // Has to precede the call to front(), which needs a non-empty list.
    if (alivePlayers.empty()) {
        tellEveryone(world, "End of round - no winner");
        return true;
    }
    const TeamRound& teams = stateOf<TeamRound>(round);
    const Team* winner = teams.teamOf(alivePlayers.front());
    for (Player* player : alivePlayers) {
        if (teams.teamOf(player) != winner) {
            // Two living fighters of different teams are enough to keep the round going.
            return false;
        }
    }
    if (winner == nullptr) {
        // Fighters of no team (never the case for a round this mode started)
        // cannot win for a team.
        return false;
    }
    const std::string text = "Team " + winner->name + " won!";
    for (Player& player : world.getPlayers()) {
        if (teams.teamOf(&player) == winner) {
            world.getMessageQueue().add(player, text);
            // The whole team reads the message, but only its living members are credited with a
            // win.
            if (player.isAlive()) {
                ++player.getPerson().wins;
            }
        }
    }
    return true;
}

bool TeamDeathMatch::checkForSuddenDeathMode(World& world, const std::vector<Player*>& alivePlayers) const
{
    if (quickLiquid) {
        return true;
    }
    // Teams without members (more teams than players) do not count: they
    // would bring sudden death from the first step.
    std::vector<std::int32_t> members(static_cast<std::size_t>(teamsCount), 0);
    // Both counts are indexed by team: 5 players in 2 teams give members 3 and 2.
    std::vector<std::int32_t> living(static_cast<std::size_t>(teamsCount), 0);
    const std::vector<Player>& players = world.getPlayers();
    for (std::size_t i = 0; i < players.size(); ++i) {
        const auto team = static_cast<std::size_t>(static_cast<std::int32_t>(i) % teamsCount);
        ++members[team];
        if (std::find(alivePlayers.begin(), alivePlayers.end(), &players[i]) != alivePlayers.end()) {
            ++living[team];
        }
    }
    for (std::size_t team = 0; team < members.size(); ++team) {
        // One team down to its last fighter is enough, and a team already wiped out counts too.
        if (members[team] > 0 && living[team] <= 1) {
            return true;
        }
    }
    return false;
}

Ranking TeamDeathMatch::getRanking(const std::vector<Player>& players) const
{
    std::vector<Ranking::Entry> teams;
    // Every team of the match gets a line, even one without players, whose counts stay 0.
    for (std::int32_t i = 0; i < teamsCount; ++i) {
        const Team& team = Team::TEAMS[static_cast<std::size_t>(i)];
        Ranking::Entry entry;
        entry.name = team.name;
        entry.fontColor = Color::BLACK;
        entry.bgColor = Color(team.color.r, team.color.g, team.color.b, TEAM_BACKGROUND_ALPHA);
        teams.push_back(entry);
    }
    for (std::size_t i = 0; i < players.size(); ++i) {
        // Deals players out by the same remainder as getPlayerTeam; the list has at least one
        // team, so the division is valid.
        Ranking::Entry& team = teams[i % teams.size()];
        const Ranking::Entry member = playerEntry(players[i], team.bgColor.scale(MEMBER_BACKGROUND_SCALE));
        add(team.points, member.points);
        add(team.kills, member.kills);
        add(team.deaths, member.deaths);
        add(team.assistances, member.assistances);
        add(team.penalties, member.penalties);
        team.entries.push_back(member);
    }
    const auto morePoints = [](const Ranking::Entry& a, const Ranking::Entry& b) {
        return a.points > b.points;
    };
    // Sorting waits until all members are added, because the remainder above relies on teams being
    // in TEAMS order. Teams level on points keep that order.
    std::stable_sort(teams.begin(), teams.end(), morePoints);
    Ranking ranking;
    for (Ranking::Entry& team : teams) {
        // Members are ranked by points alone, without the wins and damage tie-breaks of the base
        // ranking; ties stay in player order.
        team.entries.sort(morePoints);
        ranking.entries.push_back(std::move(team));
    }
    return ranking;
}

} // namespace Korvo

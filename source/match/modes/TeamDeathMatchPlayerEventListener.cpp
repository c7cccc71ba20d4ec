/*
 * Applies the team rules to the shots, kills and assists of a round and leaves what they do not
 * change to PlayerEventListener. The rules rest on teamMates, which looks both players up in a map
 * held by reference, so a change to that map counts from the next event on. Credits and the
 * assistant text of a kill message both go through creditedAssistants, which keeps the two in
 * agreement.
 */
#include "match/modes/TeamDeathMatchPlayerEventListener.h"

#include "people/Person.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"

namespace Korvo {

TeamDeathMatchPlayerEventListener::TeamDeathMatchPlayerEventListener(InfoMessageQueue& messageQueue,
                                                                     const GameSettings& settings,
                                                                     bool friendlyFireOn,
                                                                     const PlayerTeams& teams,
                                                                     bool globalAssistancesOn)
    : PlayerEventListener(messageQueue, settings), friendlyFire(friendlyFireOn), playerTeams(teams),
      globalAssistances(globalAssistancesOn)
{
}

const Team* TeamDeathMatchPlayerEventListener::teamOf(Player* player) const
{
    // find adds no entry for an unknown player, which operator[] would, and it works on a const
    // map.
    const auto found = playerTeams.find(player);
    return found != playerTeams.end() ? found->second : nullptr;
}

bool TeamDeathMatchPlayerEventListener::teamMates(Player& first, Player& second) const
{
    const Team* team = teamOf(&first);
    // Without the null check two players in no team would compare equal and pass for mates. A
    // player in a team is his own mate here, so callers that mean two different players must rule
    // that out themselves.
    return team != nullptr && team == teamOf(&second);
}

bool TeamDeathMatchPlayerEventListener::onDamageByShot(Player& victim, Player& shooter, float amount,
                                                       Shot& shot, bool directHit)
{
    // The address comparison lets a shooter still hurt himself when friendly fire is off. A
    // refused hit returns before the base class sees it.
    if (!friendlyFire && &victim != &shooter && teamMates(victim, shooter)) {
        return false;
    }
    return PlayerEventListener::onDamageByShot(victim, shooter, amount, shot, directHit);
}

void TeamDeathMatchPlayerEventListener::onKill(Player& victim, Player& killer, Shot& shot, bool suicide)
{
    // The penalty replaces the base handling of a kill instead of adding to it.
    if (!suicide && teamMates(victim, killer)) {
        ++killer.getPerson().penalties;
        return;
    }
    PlayerEventListener::onKill(victim, killer, shot, suicide);
}

std::list<Assistance>
TeamDeathMatchPlayerEventListener::creditedAssistants(Player& victim, Player& killer,
                                                      const std::list<Assistance>& assistances) const
{
    const bool teamKill = teamMates(victim, killer);
    std::list<Assistance> credited;
    for (const Assistance& assistance : assistances) {
        Player& assistant = *assistance.player;
        bool shares = false;
        // With teams A, B and C, A killing B credits A's assistants, or A's and C's with global
        // assistances. A killing A credits B's and C's in both settings, since the killer's side
        // is then the victim's. An assistant in no team is credited only in this first branch.
        if (teamKill || globalAssistances) {
            // Helping to kill one's own team mate earns nothing.
            shares = !teamMates(assistant, victim);
        } else {
            shares = teamMates(assistant, killer);
        }
        if (shares) {
            credited.push_back(assistance);
        }
    }
    return credited;
}

void TeamDeathMatchPlayerEventListener::onAssistedKill(Player& victim, Player& killer,
                                                       const std::list<Assistance>& assistances, bool suicide)
{
    // A shot that killed its own shooter too earns his side nothing; the
    // assistances on a team mate it killed still count for the other sides.
    if (suicide && !teamMates(victim, killer)) {
        return;
    }
    for (const Assistance& assistance : creditedAssistants(victim, killer, assistances)) {
        credit(assistance);
    }
}

void TeamDeathMatchPlayerEventListener::onAssistedSuicide(Player& player,
                                                          const std::list<Assistance>& assistances)
{
    for (const Assistance& assistance : assistances) {
        // There is no killer's side to compare with, so globalAssistances plays no part.
        if (!teamMates(*assistance.player, player)) {
            credit(assistance);
        }
    }
}

void TeamDeathMatchPlayerEventListener::addKillMessage(Player& victim, Player& killer,
                                                       const std::list<Assistance>& assistances, bool suicide)
{
    if (suicide) {
        return;
    }
    // "{0} [{1}]{2}": names are appended, never formatted, so that a name
    // cannot pass for a placeholder.
    const char* what = teamMates(victim, killer) ? "killed teammate" : "killed";
    messages.add(killer, std::string(what) + " [" + victim.getPerson().name + "]" +
                             assistantText(creditedAssistants(victim, killer, assistances)));
}

} // namespace Korvo

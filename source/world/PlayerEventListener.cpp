/*
 * Keeps the score of a round: applies damage to life, remembers who hurt whom, and turns deaths
 * into statistics and messages. The link between the two halves is victimAssistances:
 * onDamageByShot fills it through record, and a later onKillByPlayer or onSuicide reads it back to
 * credit the helpers. Damage by the environment is not recorded, so it earns no assistance.
 * Nothing here removes entries, so they last as long as the listener does.
 */
#include "world/PlayerEventListener.h"

#include "base/Format.h"
#include "people/Person.h"
#include "world/GameSettings.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"
#include "world/Shot.h"

#include <algorithm>

namespace Korvo {

namespace {

// The pattern with a person's name as its only value. Format searches the text
// of earlier values for later placeholders, so a name like "{1,x}" fed before
// another value could be taken for a placeholder; the lists of names that
// follow are therefore appended, not formatted.
std::string named(const char* pattern, const Player& player)
{
    return Format(pattern) << player.getPerson().name;
}

} // namespace

// Both arguments are kept as references and must outlive the listener.
PlayerEventListener::PlayerEventListener(InfoMessageQueue& messageQueue, const GameSettings& settings)
    : messages(messageQueue), gameSettings(settings)
{
}

void PlayerEventListener::record(Player& victim, Player& damager, std::int32_t damage)
{
    // Indexing creates a missing entry, so a first hit starts from zero damage and zero hits. The
    // player is stored in the entry as well, because the lists of qualified assistances carry
    // entries without their map keys.
    Assistance& entry = victimAssistances[&victim][&damager];
    entry.player = &damager;
    ++entry.hits;
    entry.damage += damage;
}

// Damage to oneself is applied but brings no statistics and no assistance entry. This rule refuses
// no damage; an override that returns false makes Player::hitByShot stop before its voices,
// healing and death check.
bool PlayerEventListener::onDamageByShot(Player& victim, Player& shooter, float amount, Shot& shot, bool)
{
    if (&victim != &shooter) {
        // Credit is capped at the life the victim has left, with fractions dropped: 30.7 against
        // 12.4 life counts as 12. It has to be worked out before addLife below lowers that life.
        const auto damage =
            std::min(static_cast<std::int32_t>(amount), static_cast<std::int32_t>(victim.getLife()));
        shooter.getPerson().totalDamage += damage;
        record(victim, shooter, damage);
        // Whoever made the shot end, by being hit or by shooting it down,
        // shares the credit for its area damage.
        const ShotHit hit = shot.getShotHit();
        // The damage is not divided: each of them is credited with the same amount as the shooter.
        // The victim is left out, so players never assist in their own death.
        if (hit.player != nullptr && hit.player != &victim) {
            record(victim, *hit.player, damage);
        }
        if (hit.shotOwner != nullptr && hit.shotOwner != &victim) {
            record(victim, *hit.shotOwner, damage);
        }
    }
    victim.addLife(-amount, true);
    return true;
}

bool PlayerEventListener::onDamageByEnv(Player& player, float amount)
{
    player.addLife(-amount, true);
    return true;
}

void PlayerEventListener::onKill(Player& victim, Player& killer, Shot&, bool suicide)
{
    const bool tellVictim = gameSettings.getScreenMode() == ScreenMode::SplitScreen;
    if (suicide) {
        if (tellVictim) {
            messages.add(victim, named("killed by suicide of [{0}]", killer));
        }
        ++killer.getPerson().penalties;
    } else {
        if (tellVictim) {
            messages.add(victim, named("killed by [{0}]", killer));
        }
        ++killer.getPerson().kills;
        // Round kills also set how fast the killer's life grows back in Player::update.
        killer.setRoundKills(killer.getRoundKills() + 1);
    }
}

void PlayerEventListener::onKillByPlayer(Player& victim, Player& killer, Shot& shot, bool suicide)
{
    onKill(victim, killer, shot, suicide);
    // A copy, because the killer is erased from it: the stored record must stay whole, and for a
    // victim without entries getAssistances returns an empty map shared by all callers.
    Assistances others = getAssistances(victim);
    others.erase(&killer);
    const std::list<Assistance> qualified = getQualifiedAssistances(others);
    if (!qualified.empty()) {
        onAssistedKill(victim, killer, qualified, suicide);
    }
    addKillMessage(victim, killer, qualified, suicide);
    ++victim.getPerson().deaths;
}

void PlayerEventListener::onAssistedKill(Player&, Player&, const std::list<Assistance>& assistances, bool)
{
    for (const Assistance& assistance : assistances) {
        credit(assistance);
    }
}

void PlayerEventListener::onAssistedSuicide(Player&, const std::list<Assistance>& assistances)
{
    for (const Assistance& assistance : assistances) {
        credit(assistance);
    }
}

void PlayerEventListener::credit(const Assistance& assistance)
{
    Person& assistant = assistance.player->getPerson();
    ++assistant.assistances;
    assistant.assistedDamage += assistance.damage;
}

void PlayerEventListener::addKillMessage(Player& victim, Player& killer,
                                         const std::list<Assistance>& assistances, bool suicide)
{
    // onSuicide sends the killer one message that already lists the other victims.
    if (suicide) {
        return;
    }
    // "killed [{0}]{1}" with the victim and the assistants.
    messages.add(killer, named("killed [{0}]", victim) + assistantText(assistances));
}

void PlayerEventListener::onSuicide(Player& player, std::vector<Player*>& killedPlayers)
{
    ++player.getPerson().penalties;
    ++player.getPerson().deaths;
    const std::list<Assistance> qualified = getQualifiedAssistances(getAssistances(player));
    // Unlike onAssistedKill, this is called with an empty list too, so an override must cope with
    // one.
    onAssistedSuicide(player, qualified);
    addSuicideMessage(player, qualified, killedPlayers);
}

void PlayerEventListener::addSuicideMessage(Player& player, const std::list<Assistance>& assistances,
                                            std::vector<Player*>& killedPlayers)
{
    std::string others;
    for (const Player* killed : killedPlayers) {
        if (killed != &player) {
            // The first name brings the heading and later ones a comma, as in ", killed also: A,
            // B".
            others += (others.empty() ? ", killed also: " : ", ") + killed->getPerson().name;
        }
    }
    // "Committed suicide{0}{1}" with the assistants and the others killed.
    messages.add(player, "Committed suicide" + assistantText(assistances) + others);
}

void PlayerEventListener::onKillByEnv(Player& player)
{
    ++player.getPerson().penalties;
    ++player.getPerson().deaths;
    messages.add(player, "You are dead");
}

void PlayerEventListener::onRoundWin(Player& player)
{
    messages.add(player, "You won the round");
    ++player.getPerson().wins;
}

std::list<Assistance> PlayerEventListener::getQualifiedAssistances(const Assistances& assistances) const
{
    std::list<Assistance> qualified;
    for (const auto& entry : assistances) {
        // Strictly more: a total of 40 does not qualify, 41 does. Damage adds up over several
        // hits, so 25 and 20 make 45 and count.
        if (entry.second.damage > QUALIFYING_DAMAGE) {
            qualified.push_back(entry.second);
        }
    }
    return qualified;
}

const PlayerEventListener::Assistances& PlayerEventListener::getAssistances(Player& victim) const
{
    // Static, so that the returned reference stays valid after the call.
    static const Assistances none;
    const auto found = victimAssistances.find(&victim);
    return found != victimAssistances.end() ? found->second : none;
}

std::string PlayerEventListener::assistantText(const std::list<Assistance>& assistances)
{
    std::string text;
    for (const Assistance& assistance : assistances) {
        text += (text.empty() ? ", assisted by: " : ", ") + assistance.player->getPerson().name;
    }
    return text;
}

} // namespace Korvo

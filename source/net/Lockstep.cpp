/*
 * Keeps the presses of each fighter in a ring of steps and releases a step once nobody's presses
 * for it are missing. Local presses enter through submitLocal(), remote ones through receive();
 * both store a slot and then let advanceKnown() move that fighter's mark over what is now
 * unbroken. take() reads the step at next and moves on, which in turn opens the next step to
 * submitLocal() and shifts the window receive() accepts.
 */
#include "net/Lockstep.h"

#include <algorithm>
#include <limits>

namespace Korvo::Net {

namespace {

constexpr std::uint32_t FOREVER = std::numeric_limits<std::uint32_t>::max();

} // namespace

// rings is sized from count, and localNext and known start at inputDelay, so count and inputDelay
// must stay declared before them in the class.
Lockstep::Lockstep(std::size_t fighters, std::vector<std::size_t> localFighters, std::uint32_t delay)
    : count(std::min(fighters, MAX_FIGHTERS)), inputDelay(std::min(delay, WINDOW / 2)), localNext(inputDelay),
      rings(count), known(count, inputDelay), endsAt(count)
{
    for (std::size_t fighter : localFighters) {
        if (fighter < count && !isLocal(fighter)) {
            local.push_back(fighter);
        }
    }
}

bool Lockstep::isLocal(std::size_t fighter) const
{
    return std::find(local.begin(), local.end(), fighter) != local.end();
}

bool Lockstep::submitLocal(const std::vector<Presses>& presses)
{
    // With a delay of 3 the first call fills step 3; the second is turned away until take() has
    // run step 0.
    if (localNext > next + inputDelay) {
        return false;
    }
    for (std::size_t i = 0; i < local.size(); ++i) {
        const std::size_t fighter = local[i];
        store(fighter, localNext, i < presses.size() ? presses[i] : 0);
        advanceKnown(fighter);
    }
    ++localNext;
    return true;
}

std::optional<std::vector<Presses>> Lockstep::take()
{
    std::vector<Presses> step(count);
    for (std::size_t fighter = 0; fighter < count; ++fighter) {
        const std::optional<Presses> found = presses(fighter, next);
        if (!found) {
            ++stallCount;
            return std::nullopt;
        }
        step[fighter] = *found;
    }
    ++next;
    return step;
}

bool Lockstep::receive(std::size_t fighter, std::uint32_t step, Presses value)
{
    // The window is as wide as the ring, so no two steps in it share a slot: with next at 600 it
    // holds steps 88 to 1111, and 1112 would fall on the slot of 88.
    const bool inWindow = step < next + WINDOW && (next < WINDOW || step >= next - WINDOW);
    if (fighter >= count || isLocal(fighter) || !inWindow || step < inputDelay) {
        ++refusedCount;
        return false;
    }
    if (endsAt[fighter] && step >= *endsAt[fighter]) {
        return true;
    }
    if (const Slot* old = find(fighter, step)) {
        if (old->presses != value) {
            ++refusedCount;
            return false;
        }
        return true;
    }
    if (step < known[fighter] && step < next) {
        // Run already, and its record fell out of the window: nothing to add.
        return true;
    }
    store(fighter, step, value);
    advanceKnown(fighter);
    return true;
}

void Lockstep::endFighter(std::size_t fighter, std::uint32_t from)
{
    if (fighter >= count || isLocal(fighter)) {
        return;
    }
    // Steps before the delay are empty for everyone, so an end earlier than that would change
    // nothing.
    endsAt[fighter] = std::max(from, inputDelay);
    advanceKnown(fighter);
}

std::uint32_t Lockstep::completeUntil(const std::vector<std::size_t>& fighters) const
{
    std::uint32_t until = FOREVER;
    for (std::size_t fighter : fighters) {
        if (fighter < count) {
            until = std::min(until, known[fighter]);
        }
    }
    return until;
}

std::optional<Presses> Lockstep::presses(std::size_t fighter, std::uint32_t step) const
{
    if (fighter >= count) {
        return std::nullopt;
    }
    if (step < inputDelay || (endsAt[fighter] && step >= *endsAt[fighter])) {
        return Presses{0};
    }
    if (const Slot* found = find(fighter, step)) {
        return found->presses;
    }
    return std::nullopt;
}

const Lockstep::Slot* Lockstep::find(std::size_t fighter, std::uint32_t step) const
{
    const Slot& entry = rings[fighter][step % (2 * WINDOW)];
    return entry.set && entry.step == step ? &entry : nullptr;
}

void Lockstep::store(std::size_t fighter, std::uint32_t step, Presses value)
{
    Slot& entry = slot(fighter, step);
    entry.step = step;
    entry.presses = value;
    entry.set = true;
}

// Steps may arrive out of order: with the mark at 5 and steps 6 and 7 stored, the arrival of 5
// moves it to 8. At the fighter's end it jumps to FOREVER, so he holds nobody up.
void Lockstep::advanceKnown(std::size_t fighter)
{
    std::uint32_t& until = known[fighter];
    while (until != FOREVER) {
        if (endsAt[fighter] && until >= *endsAt[fighter]) {
            until = FOREVER;
        } else if (find(fighter, until)) {
            ++until;
        } else {
            break;
        }
    }
}

} // namespace Korvo::Net

#pragma once

#include "net/Protocol.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Korvo::Net {

// The inputs of every fighter, step by step, as far as this machine knows
// them. A step runs only once every fighter's presses for it are in; a
// machine's own presses are taken `delay` steps ahead of the step they are
// for, which gives them that much time to reach the others. The first `delay`
// steps belong to nobody: everyone stands still in them.
class Lockstep
{
public:
    // How far around the running step presses are kept: behind it for the
    // machines that still need them repeated, ahead of it for what arrives
    // early. Presses outside are refused.
    static constexpr std::uint32_t WINDOW = 512;

    Lockstep(std::size_t fighters, std::vector<std::size_t> local, std::uint32_t delay);

    // The presses of the local fighters (in the order given at construction)
    // for the step `delay` ahead of the next one to run; false when they were
    // given already while that step waits.
    bool submitLocal(const std::vector<Presses>& presses);
    // All fighters' presses of the next step, which then counts as run; nothing
    // (and one more stall) while some are missing.
    std::optional<std::vector<Presses>> take();
    // Presses of another machine's fighter; false (and nothing kept) for a
    // local fighter, a step outside the window, or presses that contradict
    // those already known.
    bool receive(std::size_t fighter, std::uint32_t step, Presses presses);
    // The fighter stands still from this step on (its machine left). Steps
    // before it still wait for his presses.
    void endFighter(std::size_t fighter, std::uint32_t from);

    // The first step whose presses of this fighter are not all in.
    std::uint32_t knownUntil(std::size_t fighter) const { return known[fighter]; }
    // The first step for which some of these fighters' presses are missing.
    std::uint32_t completeUntil(const std::vector<std::size_t>& fighters) const;
    std::optional<Presses> presses(std::size_t fighter, std::uint32_t step) const;
    // The step from which the fighter stands still for good, once his machine left.
    std::optional<std::uint32_t> endOf(std::size_t fighter) const
    {
        return fighter < count ? endsAt[fighter] : std::nullopt;
    }

    std::uint32_t nextStep() const { return next; }
    std::uint32_t delay() const { return inputDelay; }
    std::size_t fighters() const { return count; }
    const std::vector<std::size_t>& localFighters() const { return local; }
    bool isLocal(std::size_t fighter) const;
    // Calls of take() that found a step incomplete.
    std::uint64_t stalls() const { return stallCount; }
    // Presses refused by receive().
    std::uint64_t refused() const { return refusedCount; }

private:
    struct Slot
    {
        std::uint32_t step = 0;
        Presses presses = 0;
        bool set = false;
    };
    using Ring = std::array<Slot, 2 * WINDOW>;

    Slot& slot(std::size_t fighter, std::uint32_t step) { return rings[fighter][step % (2 * WINDOW)]; }
    const Slot* find(std::size_t fighter, std::uint32_t step) const;
    void store(std::size_t fighter, std::uint32_t step, Presses presses);
    void advanceKnown(std::size_t fighter);

    std::size_t count;
    std::vector<std::size_t> local;
    std::uint32_t inputDelay;
    std::uint32_t next = 0;
    std::uint32_t localNext;
    std::vector<Ring> rings;
    std::vector<std::uint32_t> known;
    std::vector<std::optional<std::uint32_t>> endsAt;
    std::uint64_t stallCount = 0;
    std::uint64_t refusedCount = 0;
};

} // namespace Korvo::Net

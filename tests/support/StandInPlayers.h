#pragma once

#include <cstddef>

namespace Korvo {
class Player;
}

namespace Korvo::Testing {

// The message queue only tells players apart; two distinct addresses stand in
// for them, never read.
class StandInPlayers
{
public:
    const Player& anna() const { return at(0); }
    const Player& bert() const { return at(16); }

private:
    const Player& at(std::size_t offset) const { return *reinterpret_cast<const Player*>(storage + offset); }
    alignas(16) char storage[32] = {};
};

} // namespace Korvo::Testing

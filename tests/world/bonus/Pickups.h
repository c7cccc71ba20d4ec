#pragma once

#include "world/Bonus.h"
#include "world/BonusList.h"
#include "world/BonusType.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"
#include "world/World.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Korvo::Testing {

// The texts the world told one player, oldest first.
inline std::vector<std::string> messagesOf(const World& world, const Player& player)
{
    std::vector<std::string> texts;
    for (const InfoMessageQueue::Message& message : world.getMessageQueue().getMessages()) {
        if (message.player == &player) {
            texts.push_back(message.text);
        }
    }
    return texts;
}

// Puts a bonus down where the player stands, showing its own picture.
inline void putBonusAt(World& world, const Player& player, const BonusType& type, std::int32_t duration)
{
    const Vector at = player.getCollider().getPosition();
    world.getBonusList().addBonus(
        Bonus(type, duration, Vector(at.x + 0.2f, at.y + 0.2f, 0.5f), type.getTexture()));
}

// The number a message ends with, as in "Life +23".
inline int trailingNumber(const std::string& text)
{
    const std::size_t digits = text.find_last_not_of("0123456789");
    return std::stoi(text.substr(digits + 1));
}

} // namespace Korvo::Testing

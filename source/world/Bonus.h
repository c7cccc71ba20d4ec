#pragma once

#include "base/Rectangle.h"
#include "base/Texture.h"
#include "base/math/Vector.h"
#include "world/BonusType.h"

#include <cstdint>

namespace Korvo {

// A bonus lying in the level until somebody collects it. It does not move.
class Bonus
{
public:
    // Side of the square a player must touch to collect it.
    static constexpr float PICK_SIZE = 0.6f;
    // The square sits this far inside its block from the lower left.
    static constexpr float INSET = 0.2f;

    // duration in seconds, 0 for a one-time kind; position is the lower-left
    // corner of the pick-up square; picture is what is drawn, which hides the
    // kind when it is the generic picture.
    Bonus(const BonusType& bonusType, std::int32_t seconds, const Vector& location, const Texture& picture)
        : type(bonusType), duration(seconds), position(location), texture(picture)
    {
    }

    const BonusType& getType() const { return type; }
    std::int32_t getDuration() const { return duration; }
    const Vector& getPosition() const { return position; }
    const Texture& getTexture() const { return texture; }
    // The pick-up square.
    Rectangle getCollisionRect() const { return {position, position + Vector(PICK_SIZE, PICK_SIZE, 0.0f)}; }

private:
    BonusType type;
    std::int32_t duration;
    Vector position;
    Texture texture;
};

} // namespace Korvo

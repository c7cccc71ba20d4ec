/*
 * A one-time bonus whose whole effect lies in onApply, so nothing is left to undo on expiry. It
 * applies to anyone, even a fighter who has lost no life.
 */
#pragma once

#include "world/BonusType.h"

namespace Korvo::Bonuses {

// Life topped up to the full 100.
class FullLife final : public BonusTypeImpl
{
public:
    explicit FullLife(const Texture& picture) : texture(picture) {}

    std::string getName() const override { return "fullLife"; }
    Texture getTexture() const override { return texture; }
    bool isOneTime() const override { return true; }
    bool isApplicable(Player&, World&) const override { return true; }
    void onApply(Player& player, World& world, int duration) const override;
    void onExpire(Player&, World&) const override {}

private:
    Texture texture;
};

} // namespace Korvo::Bonuses

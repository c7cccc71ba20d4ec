#pragma once

#include "world/BonusType.h"

namespace Korvo::Bonuses {

// Every shot goes a second time the other way; the player fires it.
class SplitFire final : public BonusTypeImpl
{
public:
    explicit SplitFire(const Texture& picture) : texture(picture) {}

    std::string getName() const override { return "splitFire"; }
    Texture getTexture() const override { return texture; }
    bool isOneTime() const override { return false; }
    bool isApplicable(Player&, World&) const override { return true; }
    void onApply(Player& player, World& world, int duration) const override;
    void onExpire(Player&, World&) const override {}

private:
    Texture texture;
};

} // namespace Korvo::Bonuses

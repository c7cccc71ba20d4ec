#pragma once

#include "world/BonusType.h"

namespace Korvo::Bonuses {

// Halves the reload interval; the player asks for it when it reloads.
class FastReload final : public BonusTypeImpl
{
public:
    explicit FastReload(const Texture& picture) : texture(picture) {}

    std::string getName() const override { return "fastReload"; }
    Texture getTexture() const override { return texture; }
    bool isOneTime() const override { return false; }
    bool isApplicable(Player&, World&) const override { return true; }
    void onApply(Player& player, World& world, int duration) const override;
    void onExpire(Player&, World&) const override {}

private:
    Texture texture;
};

} // namespace Korvo::Bonuses

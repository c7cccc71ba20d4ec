#pragma once

#include "world/BonusType.h"

namespace Korvo::Bonuses {

// Shots fired meanwhile carry double power and range; the shot notes it when fired.
class PowerfulShots final : public BonusTypeImpl
{
public:
    explicit PowerfulShots(const Texture& picture) : texture(picture) {}

    std::string getName() const override { return "powerfulShots"; }
    Texture getTexture() const override { return texture; }
    bool isOneTime() const override { return false; }
    bool isApplicable(Player&, World&) const override { return true; }
    void onApply(Player& player, World& world, int duration) const override;
    void onExpire(Player&, World&) const override {}

private:
    Texture texture;
};

} // namespace Korvo::Bonuses

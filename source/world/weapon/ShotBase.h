#pragma once

#include "world/Shot.h"

namespace Korvo {

// A shot that knows its shooter.
class ShotBase : public Shot
{
public:
    // shooterWeapon is the shooter's own handle, so getWeapon follows what the
    // shooter holds; both must outlive the shot, as players outlive the round.
    ShotBase(const Weapon& shooterWeapon, Player& shooter);

    const Weapon& getWeapon() const override { return weapon; }
    Player& getPlayer() override { return player; }
    const Player& getPlayer() const override { return player; }

private:
    const Weapon& weapon;
    Player& player;
};

} // namespace Korvo

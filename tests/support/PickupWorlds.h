#pragma once

#include "support/FighterWorld.h"
#include "world/BonusList.h"
#include "world/LyingWeapon.h"
#include "world/World.h"

#include <string>
#include <vector>

namespace Korvo::Testing {

// Ten cells of air over a floor.
inline const std::vector<std::string> FLAT = {
    "..........",
    "..........",
    "..........",
    "##########",
};

// Four pistols left to two seconds of the world on FLAT: one falling to the
// floor, one carried above the level by an elevator, one dropped by a
// fighter at the edge and one far outside.
inline void dropPistolsInAndAroundTheLevel(FighterWorld& fighters)
{
    World& world = fighters.getWorld();
    BonusList& list = world.getBonusList();
    list.addWeapon(LyingWeapon(Weapon(&fighters.pistol), 3, 5.0f, 2.5f));
    list.addWeapon(LyingWeapon(Weapon(&fighters.pistol), 3, -5.0f, 40.0f));
    list.addWeapon(LyingWeapon(Weapon(&fighters.pistol), 3, 9.6f, 1.0f));
    list.addWeapon(LyingWeapon(Weapon(&fighters.pistol), 3, 1e30f, -1e30f));
    for (int i = 0; i < 180; ++i) {
        world.update(STEP);
    }
}

} // namespace Korvo::Testing

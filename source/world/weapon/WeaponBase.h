#pragma once

#include "world/Weapon.h"

#include <string>

namespace Korvo {

// What every real weapon kind has: a name and a reload interval.
class WeaponBase : public WeaponImpl
{
public:
    WeaponBase(const std::string& weaponName, float interval);

    const std::string& getName() const override { return name; }
    float getReloadInterval() const override { return reloadInterval; }

private:
    std::string name;
    float reloadInterval;
};

} // namespace Korvo

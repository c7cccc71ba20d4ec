/*
 * Keeps its own copy of the weapon's name beside the reload interval.
 */
#include "world/weapon/WeaponBase.h"

namespace Korvo {

WeaponBase::WeaponBase(const std::string& weaponName, float interval)
    : name(weaponName), reloadInterval(interval)
{
}

} // namespace Korvo

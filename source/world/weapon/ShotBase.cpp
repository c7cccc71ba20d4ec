/*
 * Ties a shot to its weapon and shooter by reference.
 */
#include "world/weapon/ShotBase.h"

namespace Korvo {

ShotBase::ShotBase(const Weapon& shooterWeapon, Player& shooter) : weapon(shooterWeapon), player(shooter) {}

} // namespace Korvo

/*
 * Folds the state of a round into one 64-bit number, so that two runs can be compared by a single
 * value. The overloads of add break integers, floats, vectors and strings down to bytes, and
 * addByte mixes each byte into the running hash. The order in which of() visits the world is part
 * of the result, so moving, adding or dropping a value gives another number for the same round.
 */
#include "world/WorldChecksum.h"

#include "base/math/Math.h"
#include "base/math/Vector.h"
#include "world/Bonus.h"
#include "world/BonusList.h"
#include "world/BonusType.h"
#include "world/Elevator.h"
#include "world/ElevatorList.h"
#include "world/Level.h"
#include "world/LyingWeapon.h"
#include "world/Player.h"
#include "world/Shot.h"
#include "world/ShotList.h"
#include "world/Weapon.h"
#include "world/World.h"

#include <cstring>

namespace Korvo {

void WorldChecksum::addByte(std::uint8_t byte)
{
    // The xor comes before the multiplication, as FNV-1a demands. The product wraps at 64 bits by
    // the rules of unsigned arithmetic.
    hash = (hash ^ byte) * 1099511628211u;
}

void WorldChecksum::add(std::uint64_t value)
{
    // Lowest byte first, taken by shifts and not from memory, so the machine's byte order has no
    // say: 0x0102 goes in as 02, 01 and six zeros.
    for (int i = 0; i < 8; ++i) {
        addByte(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void WorldChecksum::add(float value)
{
    // Equal numbers with different bits count as different: 0.0f and -0.0f give two hashes.
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    add(static_cast<std::uint64_t>(bits));
}

void WorldChecksum::add(const Vector& value)
{
    add(value.x);
    add(value.y);
    add(value.z);
}

void WorldChecksum::add(const std::string& text)
{
    // The length keeps neighbouring texts apart: without it "ab", "c" and "a", "bc" would feed the
    // same bytes.
    add(static_cast<std::uint64_t>(text.size()));
    for (const char c : text) {
        addByte(static_cast<std::uint8_t>(c));
    }
}

std::uint64_t WorldChecksum::of(const World& world)
{
    WorldChecksum sum;
    // A copy: reading the engine's state must not draw from it.
    std::minstd_rand0 engine = Math::randomEngine;
    // The next draw can stand for the whole state, as this generator returns its new state as the
    // number drawn.
    sum.add(static_cast<std::uint64_t>(engine()));
    // Going through 32 bits keeps a negative int from being sign-extended: -1 enters as
    // 4294967295.
    sum.add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(world.getLevel().getWaterLevel())));
    // The check has to come first, since getPlayers raises an exception for a world without
    // fighters.
    if (world.hasPlayers()) {
        for (const Player& player : world.getPlayers()) {
            sum.add(player.getCollider().getPosition());
            sum.add(player.getCollider().getVelocity());
            sum.add(player.getLife());
            sum.add(player.getAir());
            sum.add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(player.getAmmo())));
            sum.add(static_cast<std::uint64_t>(player.getFlags()));
            sum.add(static_cast<std::uint64_t>(player.getOrientation()));
            sum.add(player.getWeapon().getName());
            sum.add(player.getBonus().getName());
            sum.add(player.getBonusRemainingTime());
            sum.add(player.getTimeToReload());
        }
    }
    for (const Elevator& elevator : world.getElevatorList().getElevators()) {
        sum.add(elevator.getPosition());
    }
    // The count marks where the shots end and the bonuses begin; the two lists below get theirs
    // for the same reason.
    sum.add(static_cast<std::uint64_t>(world.getShotList().size()));
    world.getShotList().forEach([&sum](const Shot& shot) {
        sum.add(shot.getCentre());
        sum.add(shot.getVelocity());
        sum.add(shot.getWeapon().getName());
        return true;
    });
    const BonusList& bonuses = world.getBonusList();
    sum.add(static_cast<std::uint64_t>(bonuses.getBonuses().size()));
    for (const Bonus& bonus : bonuses.getBonuses()) {
        sum.add(bonus.getType().getName());
        sum.add(bonus.getPosition());
        sum.add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(bonus.getDuration())));
    }
    sum.add(static_cast<std::uint64_t>(bonuses.getWeapons().size()));
    for (const LyingWeapon& weapon : bonuses.getWeapons()) {
        sum.add(weapon.getWeapon().getName());
        sum.add(weapon.getPosition());
        sum.add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(weapon.getBullets())));
    }
    return sum.get();
}

} // namespace Korvo

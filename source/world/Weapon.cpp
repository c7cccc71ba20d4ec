/*
 * Keeps the registry of weapon kinds: initialize builds one object per kind, and add takes
 * ownership, numbers it and appends a handle to the list that values returns. Handles are bare
 * pointers into this registry, so they are good only until release. A default handle points at a
 * shared do-nothing kind instead of null, which lets callers use it without a test.
 */
#include "world/Weapon.h"

#include "base/math/Math.h"
#include "world/GameSettings.h"
#include "world/weapon/Bazooka.h"
#include "world/weapon/Bow.h"
#include "world/weapon/DoubleLaser.h"
#include "world/weapon/KissOfDeath.h"
#include "world/weapon/Laser.h"
#include "world/weapon/Lightning.h"
#include "world/weapon/MachineGun.h"
#include "world/weapon/Pistol.h"
#include "world/weapon/Plasma.h"
#include "world/weapon/ShitThrower.h"
#include "world/weapon/Shotgun.h"
#include "world/weapon/Slime.h"
#include "world/weapon/Sling.h"
#include "world/weapon/Spray.h"
#include "world/weapon/StopperGun.h"
#include "world/weapon/Triton.h"
#include "world/weapon/Uzi.h"

#include <iterator>
#include <utility>

namespace Korvo {

namespace {

// The empty hand.
class NoneWeapon final : public WeaponImpl
{
public:
    constexpr NoneWeapon() = default;

    const std::string& getName() const override
    {
        // The function returns a reference, so the string must outlive the call; a static local is
        // also ready for callers that run during static initialisation.
        static const std::string empty;
        return empty;
    }
    float getReloadInterval() const override { return 0.0f; }
    void shoot(Player&, Orientation, World&) const override {}
    // The sprite goes back unchanged, so it still shows whatever it was set up with before.
    Sprite& makeSprite(Sprite& sprite) const override { return sprite; }
    Texture getBonusTexture() const override { return Texture(); }
    bool isChargeable() const override { return false; }
};

// Constant-initialised, so handles made during static initialisation elsewhere
// already point at a usable object.
NoneWeapon NO_WEAPON;

} // namespace

std::vector<std::unique_ptr<WeaponImpl>> Weapon::implementations;
std::vector<Weapon> Weapon::weapons;
std::size_t Weapon::registered = 0;

Weapon::Weapon() : impl(&NO_WEAPON) {}

bool Weapon::isNone() const
{
    return impl == &NO_WEAPON;
}

const std::vector<Weapon>& Weapon::values()
{
    return weapons;
}

Weapon Weapon::getRandomEnabled(const Set& enabled)
{
    // In an empty set begin equals end, and the dereference below would be undefined.
    if (enabled.empty()) {
        return Weapon();
    }
    auto chosen = enabled.begin();
    // Set iterators move one step at a time, so the draw is walked in registration order: with
    // three kinds enabled, a draw of 2 lands on the one registered last.
    std::advance(chosen, Math::random(static_cast<int>(enabled.size())));
    return *chosen;
}

Weapon Weapon::getRandomEnabled(const GameSettings& settings)
{
    return getRandomEnabled(settings.getEnabledWeapons());
}

Weapon Weapon::add(std::unique_ptr<WeaponImpl>&& implementation)
{
    // Counting up first makes the lowest rank 1 and leaves 0 to the empty hand. If nothing else is
    // added, a second initialize hands out 18 to 34.
    implementation->rank = ++registered;
    implementations.push_back(std::move(implementation));
    // The handle takes the address of the object itself, not of its slot, so it survives when
    // implementations grows.
    weapons.emplace_back(implementations.back().get());
    return weapons.back();
}

void Weapon::initialize(Sound& sound, TextureManager& textureManager)
{
    // The old kinds go before loading starts, so a constructor that throws leaves the registry
    // empty, not filled with the previous kinds.
    release();
    // Built aside first, so that a folder or sound that fails to load leaves
    // no half-filled registry behind. The order gives each kind its number,
    // which is also its texture folder.
    std::vector<std::unique_ptr<WeaponImpl>> kinds;
    // Pistol becomes values()[0] and the last kind values()[16]. Inserting a kind in between would
    // shift the number, and so the folder, of all that follow.
    kinds.push_back(std::make_unique<Pistol>(sound, textureManager));
    kinds.push_back(std::make_unique<Bazooka>(sound, textureManager));
    kinds.push_back(std::make_unique<Lightning>(sound, textureManager));
    kinds.push_back(std::make_unique<Shotgun>(sound, textureManager));
    kinds.push_back(std::make_unique<Plasma>(sound, textureManager));
    kinds.push_back(std::make_unique<Laser>(sound, textureManager));
    kinds.push_back(std::make_unique<MachineGun>(sound, textureManager));
    kinds.push_back(std::make_unique<Triton>(sound, textureManager));
    kinds.push_back(std::make_unique<Uzi>(sound, textureManager));
    kinds.push_back(std::make_unique<Bow>(sound, textureManager));
    kinds.push_back(std::make_unique<Slime>(sound, textureManager));
    kinds.push_back(std::make_unique<DoubleLaser>(sound, textureManager));
    kinds.push_back(std::make_unique<KissOfDeath>(sound, textureManager));
    kinds.push_back(std::make_unique<Spray>(sound, textureManager));
    kinds.push_back(std::make_unique<Sling>(sound, textureManager));
    kinds.push_back(std::make_unique<StopperGun>(sound, textureManager));
    kinds.push_back(std::make_unique<ShitThrower>(sound, textureManager));
    for (std::unique_ptr<WeaponImpl>& kind : kinds) {
        add(std::move(kind));
    }
}

void Weapon::release()
{
    // Handles go first, so that values never lists a kind that is already destroyed.
    weapons.clear();
    // Newest first, the reverse of creation, like any other owner.
    while (!implementations.empty()) {
        // Popping one at a time fixes the order; clear does not promise one.
        implementations.pop_back();
    }
}

} // namespace Korvo

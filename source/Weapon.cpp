/*
 * Keeps the registry of weapons: one list owns the implementations, the other holds light handles
 * to them. A default handle points at the built-in empty weapon, so it can be used without a null
 * test.
 */
#include "Weapon.h"

#include "math/Math.h"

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
        // Static because the method returns a reference that must outlive the call.
        static const std::string empty;
        return empty;
    }
    float getReloadInterval() const override { return 0.0f; }
    void shoot(Player&, Orientation, World&) const override {}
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

Weapon::Weapon() : impl(&NO_WEAPON) {}

bool Weapon::isNone() const
{
    // Compares identity, not the name.
    return impl == &NO_WEAPON;
}

const std::vector<Weapon>& Weapon::values()
{
    return weapons;
}

Weapon Weapon::getRandomEnabled(const Set& enabled)
{
    if (enabled.empty()) {
        return Weapon();
    }
    auto chosen = enabled.begin();
    // The step has to stay below the size, since the end iterator cannot be dereferenced.
    std::advance(chosen, Math::random(static_cast<int>(enabled.size())));
    return *chosen;
}

Weapon Weapon::add(std::unique_ptr<WeaponImpl>&& implementation)
{
    implementations.push_back(std::move(implementation));
    // Reads the pointer from the list, as implementation is empty after the move.
    weapons.emplace_back(implementations.back().get());
    return weapons.back();
}

void Weapon::release()
{
    // Handles go before the objects they point at. Copies held elsewhere dangle after this and
    // must not be used.
    weapons.clear();
    // Newest first, the reverse of creation, like any other owner.
    while (!implementations.empty()) {
        implementations.pop_back();
    }
}

} // namespace Korvo

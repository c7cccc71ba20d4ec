#pragma once

#include "base/Orientation.h"
#include "base/Texture.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Korvo {

class GameSettings;
class Player;
class Sound;
class Sprite;
class TextureManager;
class World;

// One kind of weapon. Kinds are immutable and shared by everybody who holds
// the weapon, so nothing about a single shot or a single player lives here.
class WeaponImpl
{
public:
    constexpr WeaponImpl() = default;
    virtual ~WeaponImpl() = default;

    WeaponImpl(const WeaponImpl&) = delete;
    WeaponImpl& operator=(const WeaponImpl&) = delete;

    virtual const std::string& getName() const = 0;
    // Seconds between two shots.
    virtual float getReloadInterval() const = 0;
    virtual void shoot(Player& player, Orientation orientation, World& world) const = 0;
    // Sets up sprite to show the weapon in a fighter's hand and returns it.
    virtual Sprite& makeSprite(Sprite& sprite) const = 0;
    // The picture of the weapon lying on the floor.
    virtual Texture getBonusTexture() const = 0;
    virtual bool isChargeable() const = 0;

private:
    friend class Weapon;
    // Place in the order of registration, so that sets of kinds iterate the
    // same way in every run; the empty hand comes first.
    std::size_t rank = 0;
};

// A weapon kind by identity: one pointer, copied, compared and hashed freely.
// A default handle is the empty hand, which has no name and fires nothing.
class Weapon
{
public:
    struct Hash
    {
        std::size_t operator()(const Weapon& weapon) const
        {
            return std::hash<const WeaponImpl*>()(weapon.impl);
        }
    };
    // Orders kinds by registration, never by address: random draws walk a
    // set, and a seeded game must draw the same kinds every run.
    struct RegistrationOrder
    {
        bool operator()(const Weapon& left, const Weapon& right) const
        {
            return left.impl->rank < right.impl->rank;
        }
    };
    using Set = std::set<Weapon, RegistrationOrder>;

    Weapon();
    explicit Weapon(WeaponImpl* implementation) : impl(implementation) {}

    const std::string& getName() const { return impl->getName(); }
    float getReloadInterval() const { return impl->getReloadInterval(); }
    void shoot(Player& player, Orientation orientation, World& world) const
    {
        impl->shoot(player, orientation, world);
    }
    Sprite& makeSprite(Sprite& sprite) const { return impl->makeSprite(sprite); }
    Texture getBonusTexture() const { return impl->getBonusTexture(); }
    bool isChargeable() const { return impl->isChargeable(); }

    // The kind behind the handle, for code that knows which kinds exist.
    const WeaponImpl& getImpl() const { return *impl; }
    // True for the empty hand.
    bool isNone() const;

    bool operator==(const Weapon& other) const { return impl == other.impl; }
    bool operator!=(const Weapon& other) const { return impl != other.impl; }

    // Every kind in registration order; values()[n] has its textures in folder n.
    static const std::vector<Weapon>& values();
    // A uniform draw from the enabled kinds. With none enabled there is
    // nothing to fire, so the empty hand is handed out instead of failing.
    static Weapon getRandomEnabled(const GameSettings& settings);
    static Weapon getRandomEnabled(const Set& enabled);
    static Weapon add(std::unique_ptr<WeaponImpl>&& implementation);
    // Creates the seventeen kinds. Running it again first releases the kinds
    // made before, so handles taken earlier must not be used any more.
    static void initialize(Sound& sound, TextureManager& textureManager);
    // Destroys every kind with its textures and skin. Must run while the
    // texture manager that loaded them still exists.
    static void release();

private:
    static std::vector<std::unique_ptr<WeaponImpl>> implementations;
    static std::vector<Weapon> weapons;
    // Never reset, so kinds registered after a reload still order after and
    // apart from the older ones that some handle may still show.
    static std::size_t registered;

    WeaponImpl* impl;
};

} // namespace Korvo

template <> struct std::hash<Korvo::Weapon>
{
    std::size_t operator()(const Korvo::Weapon& weapon) const { return Korvo::Weapon::Hash()(weapon); }
};

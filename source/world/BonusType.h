#pragma once

#include "base/Texture.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Korvo {

class Player;
class World;

// What one kind of bonus does to the player who collects it.
class BonusTypeImpl
{
public:
    constexpr BonusTypeImpl() = default;
    virtual ~BonusTypeImpl() = default;

    BonusTypeImpl(const BonusTypeImpl&) = delete;
    BonusTypeImpl& operator=(const BonusTypeImpl&) = delete;

    // The kind's name for scripts.
    virtual std::string getName() const = 0;
    // The picture of the lying bonus and of the player's bonus indicator.
    virtual Texture getTexture() const = 0;
    // An immediate effect without a duration.
    virtual bool isOneTime() const = 0;
    // False: the bonus stays where it lies.
    virtual bool isApplicable(Player& player, World& world) const = 0;
    // duration in whole seconds, 0 for one-time kinds.
    virtual void onApply(Player& player, World& world, int duration) const = 0;
    virtual void onExpire(Player& player, World& world) const = 0;
};

// A bonus kind by identity: one pointer, copied and compared freely. A default
// handle, and every named handle until its kind is assigned, is the none kind,
// which is never applicable and does nothing.
class BonusType
{
public:
    BonusType();

    std::string getName() const { return impl->getName(); }
    Texture getTexture() const { return impl->getTexture(); }
    bool isOneTime() const { return impl->isOneTime(); }
    bool isApplicable(Player& player, World& world) const { return impl->isApplicable(player, world); }
    void onApply(Player& player, World& world, int duration) const { impl->onApply(player, world, duration); }
    void onExpire(Player& player, World& world) const { impl->onExpire(player, world); }

    bool operator==(const BonusType& other) const { return impl == other.impl; }
    bool operator!=(const BonusType& other) const { return impl != other.impl; }

    // Makes this handle the kind, which the registry keeps, and lists it in values().
    void assign(std::unique_ptr<BonusTypeImpl>&& implementation);
    // The real kinds in registration order.
    static const std::vector<BonusType>& values() { return types; }
    // Registers the thirteen kinds, each with its picture: pictures[n] for the
    // n-th kind, pictures[0] being the picture that hides the kind. Too few
    // pictures are a DataException. Running it again registers a fresh set;
    // the kinds made before stay alive, so older handles remain usable.
    static void initialize(const TextureList& pictures);

    static constexpr std::size_t KINDS = 13;

    static BonusType NONE;
    static BonusType PLUS_LIFE;
    static BonusType MINUS_LIFE;
    static BonusType FULL_LIFE;
    static BonusType FAST_RELOAD;
    static BonusType POWERFUL_SHOTS;
    static BonusType INVULNERABILITY;
    static BonusType BULLETS;
    static BonusType FAST_MOVEMENT;
    static BonusType INVISIBILITY;
    static BonusType SPLIT_FIRE;
    static BonusType VAMPIRE_SHOTS;
    static BonusType INFINITE_AMMO;
    static BonusType SNORKEL;

    static std::vector<BonusType> types;
    static std::vector<std::unique_ptr<BonusTypeImpl>> implementations;

private:
    const BonusTypeImpl* impl;
};

} // namespace Korvo

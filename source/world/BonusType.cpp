/*
 * Keeps the registry of bonus kinds and points the named handles at them. A handle is one pointer
 * that starts at a shared do-nothing object. initialize builds the real kinds and passes each to
 * assign, which redirects the handle, stores the object and lists a copy of the handle. Until then
 * a named handle acts as the none kind.
 */
#include "world/BonusType.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "world/bonus/Bullets.h"
#include "world/bonus/FastMovement.h"
#include "world/bonus/FastReload.h"
#include "world/bonus/FullLife.h"
#include "world/bonus/InfiniteAmmo.h"
#include "world/bonus/Invisibility.h"
#include "world/bonus/Invulnerability.h"
#include "world/bonus/MinusLife.h"
#include "world/bonus/PlusLife.h"
#include "world/bonus/PowerfulShots.h"
#include "world/bonus/Snorkel.h"
#include "world/bonus/SplitFire.h"
#include "world/bonus/VampireShots.h"

#include <utility>

namespace Korvo {

namespace {

class NoneBonus final : public BonusTypeImpl
{
public:
    constexpr NoneBonus() = default;

    std::string getName() const override { return "none"; }
    Texture getTexture() const override { return Texture(); }
    bool isOneTime() const override { return true; }
    bool isApplicable(Player&, World&) const override { return false; }
    void onApply(Player&, World&, int) const override {}
    void onExpire(Player&, World&) const override {}
};

// Constant-initialised, so the named handles point at it before any other
// static object can look at them.
NoneBonus NONE_BONUS;

} // namespace

std::vector<BonusType> BonusType::types;
// Owns the objects behind the handles' raw pointers. initialize does not empty it, since handles
// copied before a second run may still point at them.
std::vector<std::unique_ptr<BonusTypeImpl>> BonusType::implementations;

BonusType BonusType::NONE;
BonusType BonusType::PLUS_LIFE;
BonusType BonusType::MINUS_LIFE;
BonusType BonusType::FULL_LIFE;
BonusType BonusType::FAST_RELOAD;
BonusType BonusType::POWERFUL_SHOTS;
BonusType BonusType::INVULNERABILITY;
BonusType BonusType::BULLETS;
BonusType BonusType::FAST_MOVEMENT;
BonusType BonusType::INVISIBILITY;
BonusType BonusType::SPLIT_FIRE;
BonusType BonusType::VAMPIRE_SHOTS;
BonusType BonusType::INFINITE_AMMO;
BonusType BonusType::SNORKEL;

// Unassigned handles share this one address, so PLUS_LIFE == NONE holds until initialize has run.
BonusType::BonusType() : impl(&NONE_BONUS) {}

void BonusType::assign(std::unique_ptr<BonusTypeImpl>&& implementation)
{
    // Read before the move empties implementation. The address stays valid when the vector grows,
    // because only the owning pointers are relocated.
    impl = implementation.get();
    implementations.push_back(std::move(implementation));
    types.push_back(*this);
}

void BonusType::initialize(const TextureList& pictures)
{
    // Index 13 is the highest used, so 14 pictures are needed. Checking before the clear leaves
    // the earlier list and handles untouched on failure.
    if (pictures.size() < KINDS + 1) {
        KORVO_THROW(DataException, Format("Too few bonus pictures: {0} of {1}")
                                       << pictures.size() << KINDS + 1);
    }
    // Without this a second run would list 26 kinds. Handles copied earlier no longer equal the
    // named ones afterwards, as equality compares addresses.
    types.clear();
    PLUS_LIFE.assign(std::make_unique<Bonuses::PlusLife>(pictures[1]));
    MINUS_LIFE.assign(std::make_unique<Bonuses::MinusLife>(pictures[2]));
    FULL_LIFE.assign(std::make_unique<Bonuses::FullLife>(pictures[3]));
    FAST_RELOAD.assign(std::make_unique<Bonuses::FastReload>(pictures[4]));
    POWERFUL_SHOTS.assign(std::make_unique<Bonuses::PowerfulShots>(pictures[5]));
    INVULNERABILITY.assign(std::make_unique<Bonuses::Invulnerability>(pictures[6]));
    BULLETS.assign(std::make_unique<Bonuses::Bullets>(pictures[7]));
    FAST_MOVEMENT.assign(std::make_unique<Bonuses::FastMovement>(pictures[8]));
    INVISIBILITY.assign(std::make_unique<Bonuses::Invisibility>(pictures[9]));
    SPLIT_FIRE.assign(std::make_unique<Bonuses::SplitFire>(pictures[10]));
    VAMPIRE_SHOTS.assign(std::make_unique<Bonuses::VampireShots>(pictures[11]));
    INFINITE_AMMO.assign(std::make_unique<Bonuses::InfiniteAmmo>(pictures[12]));
    SNORKEL.assign(std::make_unique<Bonuses::Snorkel>(pictures[13]));
}

} // namespace Korvo

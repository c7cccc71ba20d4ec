/*
 * Keeps the shared storage behind the bonus handles: one list owns the implementations, another
 * holds a handle for each assigned bonus. A default-constructed handle points at a built-in bonus
 * that does nothing, so calls through it work before assign gives it a real implementation.
 */
#include "BonusType.h"

#include <utility>

namespace Korvo {

namespace {

class NoneBonus final : public BonusTypeImpl
{
public:
    // Has to stay constexpr for the constant initialisation of NONE_BONUS below.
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

BonusType::BonusType() : impl(&NONE_BONUS) {}

void BonusType::assign(std::unique_ptr<BonusTypeImpl>&& implementation)
{
    // Take the raw pointer before the move empties implementation, and set impl before *this is
    // copied into types. The object stays put when implementations grows, so impl remains valid.
    impl = implementation.get();
    implementations.push_back(std::move(implementation));
    types.push_back(*this);
}

} // namespace Korvo

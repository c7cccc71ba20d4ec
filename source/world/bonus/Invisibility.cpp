/*
 * Fades the fighter's body and gun when the bonus starts and restores them when it ends.
 */
#include "world/bonus/Invisibility.h"

#include "base/Format.h"
#include "world/InfoMessageQueue.h"
#include "world/Player.h"
#include "world/Sprite.h"
#include "world/World.h"

namespace Korvo::Bonuses {

namespace {

void setOpacity(Player& player, float body, float gun)
{
    // Either sprite may be missing, and the other is still set.
    if (Sprite* sprite = player.getSprite()) {
        sprite->setAlpha(body);
    }
    if (Sprite* sprite = player.getGunSprite()) {
        sprite->setAlpha(gun);
    }
}

} // namespace

void Invisibility::onApply(Player& player, World& world, int duration) const
{
    // A body with an alpha of 0.5 drops to 0.1, the gun to 0.2.
    setOpacity(player, player.getAlpha() * ALPHA, ALPHA);
    world.getMessageQueue().add(player, Format("Invisibility for {0} seconds") << duration);
}

void Invisibility::onExpire(Player& player, World&) const
{
    setOpacity(player, player.getAlpha(), 1.0f);
}

} // namespace Korvo::Bonuses

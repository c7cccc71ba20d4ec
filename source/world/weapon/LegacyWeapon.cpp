/*
 * Turns a Definition into a working weapon: the constructor loads the pictures and samples, and
 * shoot puts a projectile into the world. Speed, power and the kind of shot go through virtual
 * methods, so a subclass can change one without rewriting shoot. Shots and sprites are given
 * references or pointers into this object's texture lists, so it has to stay alive while they use
 * them.
 */
#include "world/weapon/LegacyWeapon.h"

#include "base/Format.h"
#include "platform/TextureManager.h"
#include "world/ShotList.h"
#include "world/Sprite.h"
#include "world/World.h"
#include "world/weapon/LegacyShot.h"

#include <cmath>
#include <string>

namespace Korvo {

namespace {

constexpr std::size_t NEAREST_FILTER_BOOM[] = {5, 6, 9, 13, 14, 15, 16};

// The in-hand picture shown at rest is the frame of the seventh pair.
constexpr std::size_t REST_FRAME_ELEMENT = 12;
// makeSprite starts the gun on its fourth pair.
constexpr std::uint64_t IN_HAND_START_ELEMENT = 6;

// The null test must come before the character is read; a null or empty name yields a default
// Sample without asking the sound system.
Sound::Sample loadSample(Sound& sound, const char* name)
{
    if (name == nullptr || *name == '\0') {
        return Sound::Sample();
    }
    return sound.loadSample(std::string(LegacyWeapon::SAMPLE_FOLDER) + name);
}

} // namespace

bool LegacyWeapon::isNearestFilterBoom(std::size_t number)
{
    for (std::size_t nearest : NEAREST_FILTER_BOOM) {
        if (nearest == number) {
            return true;
        }
    }
    return false;
}

// Only a reference to weaponDefinition is kept, so the table must outlive the weapon; the kinds
// pass static ones.
LegacyWeapon::LegacyWeapon(Sound& sound, TextureManager& textureManager, const Definition& weaponDefinition,
                           std::size_t number)
    : WeaponBase(weaponDefinition.name, weaponDefinition.reloadInterval),
      definition(weaponDefinition), release{textureManager, textures}
{
    const std::string folder = Format("{0}{1,3|0}") << TEXTURE_FOLDER << number;
    const TextureFilter boomFilter =
        isNearestFilterBoom(number) ? TextureFilter::Nearest : TextureFilter::Linear;
    textures.boom = textureManager.loadList(Format("{0}/boom/") << folder, boomFilter, true);
    textures.gun = textureManager.loadList(Format("{0}/gun/") << folder, TextureFilter::Nearest, true);
    textures.shot = textureManager.loadList(Format("{0}/shot/") << folder, TextureFilter::Nearest, true);
    samples.shot = loadSample(sound, definition.shotSample);
    samples.boom = loadSample(sound, definition.boomSample);
}

// release is declared after textures and so is destroyed before them, while the lists still exist.
// It is also complete before the constructor's body starts loading, so an exception there still
// runs this.
LegacyWeapon::TextureRelease::~TextureRelease()
{
    manager.dispose(textures.boom);
    manager.dispose(textures.gun);
    manager.dispose(textures.shot);
}

void LegacyWeapon::shoot(Player& player, Orientation orientation, World& world) const
{
    SpriteList& sprites = world.getSpriteList();
    // The sprite has to be in the list before makeShot, because the shot's constructor positions
    // it through this handle.
    const SpriteList::Handle projectile = sprites.addSprite(Sprite(definition.shotAnimation, &textures.shot));
    world.getShotList().addShot(makeShot(player, orientation, sprites, projectile));
    samples.shot.play();
}

Sprite& LegacyWeapon::makeSprite(Sprite& sprite) const
{
    sprite.setAnimation(definition.animation);
    sprite.setTextures(&textures.gun);
    // Starting past the first three pairs skips the opening frames; for the laser that is frame 1,
    // leaving frame 0.
    sprite.setFrame(IN_HAND_START_ELEMENT);
    sprite.setDelay(0.0f);
    sprite.setLooping(AnimationLooping::OnceAndStop);
    return sprite;
}

Texture LegacyWeapon::getBonusTexture() const
{
    // A closing -1 at this element would turn into a huge unsigned number and fail the size check
    // below.
    const auto frame = static_cast<std::size_t>(definition.animation[REST_FRAME_ELEMENT]);
    // A kind whose folder lacks the picture lies there invisible rather than crash the round.
    return frame < textures.gun.size() ? textures.gun[frame] : Texture();
}

float LegacyWeapon::getShotSpeed(float charge) const
{
    // The charge is ignored for kinds that do not charge; otherwise speed 10 at charge 0.5 gives
    // 5.
    return isChargeable() ? definition.shotSpeed * charge : definition.shotSpeed;
}

std::int32_t LegacyWeapon::getShotPower(float charge) const
{
    if (!isChargeable()) {
        return definition.power;
    }
    // The fraction is dropped, not rounded: power 35 at charge 0.75 is 26.25 and becomes 26.
    return static_cast<std::int32_t>(std::trunc(static_cast<float>(definition.power) * charge));
}

std::unique_ptr<Shot> LegacyWeapon::makeShot(Player& player, Orientation orientation, SpriteList& sprites,
                                             SpriteList::Handle shotSprite) const
{
    return std::make_unique<LegacyShot>(player, *this, orientation, sprites, shotSprite,
                                        getShotCollisionRectangle());
}

} // namespace Korvo

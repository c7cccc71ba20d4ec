#pragma once

#include "base/Color.h"
#include "base/Rectangle.h"
#include "base/Texture.h"
#include "platform/Sound.h"
#include "world/SpriteList.h"
#include "world/weapon/WeaponBase.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Korvo {

class Shot;
class TextureManager;

// A weapon driven by a table of numbers: every kind is a subclass that hands
// in its own Definition and the box its shots collide with.
class LegacyWeapon : public WeaponBase
{
public:
    struct Definition
    {
        // Blocks per second.
        float shotSpeed;
        bool blood;
        // A kill, or a hit on a lying body, blows the body apart.
        bool explodes;
        // Takes part in shot-against-shot collisions under the "large" setting.
        bool collidesWithShots;
        // Charged by holding the fire control; speed and power scale with the charge.
        bool chargeable;
        Color explosionColor;
        // Radius in blocks of the blast; 0 hurts only the player hit.
        std::int32_t explosionRange;
        // Damage at full charge.
        std::int32_t power;
        float reloadInterval;
        const char* name;
        // File names under SAMPLE_FOLDER; empty for silence.
        const char* shotSample;
        const char* boomSample;
        float explosionGrowth;
        // (frame, delay) pairs closed by (-1, 0) and padded with zeros.
        std::int16_t animation[16];
        std::int16_t shotAnimation[18];
        std::int16_t boomAnimation[16];
    };

    struct Textures
    {
        TextureList boom;
        // In hand and lying on the floor.
        TextureList gun;
        TextureList shot;
    };

    struct Samples
    {
        Sound::Sample shot;
        Sound::Sample boom;
    };

    static constexpr const char* TEXTURE_FOLDER = "textures/weapon/";
    static constexpr const char* SAMPLE_FOLDER = "sound/weapon/";

    // number names the texture folder of the kind.
    LegacyWeapon(Sound& sound, TextureManager& textureManager, const Definition& weaponDefinition,
                 std::size_t number);

    // A collision rectangle from its left-bottom corner and its size.
    static constexpr Rectangle shotRectangle(float x, float y, float width, float height)
    {
        return {Vector(x, y, 0.0f), Vector(x + width, y + height, 0.0f)};
    }

    // Pixel-sharp boom pictures: the laser-like and small kinds.
    static bool isNearestFilterBoom(std::size_t number);

    void shoot(Player& player, Orientation orientation, World& world) const override;
    Sprite& makeSprite(Sprite& sprite) const override;
    Texture getBonusTexture() const override;
    bool isChargeable() const override { return definition.chargeable; }

    virtual float getShotSpeed(float charge) const;
    virtual std::int32_t getShotPower(float charge) const;
    // The shot's projectile has already been added to sprites as shotSprite.
    virtual std::unique_ptr<Shot> makeShot(Player& player, Orientation orientation, SpriteList& sprites,
                                           SpriteList::Handle shotSprite) const;
    // In the projectile sprite's 1 x 1 cell, before mirroring.
    virtual Rectangle getShotCollisionRectangle() const = 0;

    const Definition& getDefinition() const { return definition; }
    const Textures& getTextures() const { return textures; }
    const Samples& getSamples() const { return samples; }

private:
    // Gives the pictures back to their manager, also when loading fails half-way.
    struct TextureRelease
    {
        TextureManager& manager;
        Textures& textures;
        ~TextureRelease();
    };

    const Definition& definition;
    Textures textures;
    TextureRelease release;
    Samples samples;
};

} // namespace Korvo

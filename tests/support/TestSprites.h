#pragma once

#include "world/Sprite.h"

#include <cstdint>

namespace Korvo::Testing {

// Three pictures of two ticks each, over a list of three textures.
inline const std::int16_t threePictures[] = {0, 2, 1, 2, 2, 2, ANIMATION_END};
inline const std::int16_t emptyAnimation[] = {ANIMATION_END};
inline const TextureList threeTextures = {{1, 11}, {2, 12}, {3, 13}};

// Two pictures of one tick each, for the sprite lists.
inline const std::int16_t twoPictures[] = {0, 1, 1, 1, ANIMATION_END};
inline const TextureList twoTextures = {{1, 21}, {2, 22}};

// A two-picture sprite at (x, 0, 0); x tells the sprites of a list apart.
inline Sprite spriteAt(float x, float alpha = 1.0f,
                       AnimationLooping looping = AnimationLooping::RepeatForever)
{
    Sprite sprite(twoPictures, &twoTextures);
    sprite.setPosition(Vector(x, 0.0f, 0.0f));
    sprite.setAlpha(alpha);
    sprite.setLooping(looping);
    return sprite;
}

} // namespace Korvo::Testing

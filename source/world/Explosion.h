#pragma once

#include "base/Color.h"
#include "base/Texture.h"
#include "base/math/Vector.h"

#include <vector>

namespace Korvo {

// Growing tinted discs: the flash of a shot's blast, blood, a body bursting.
class ExplosionList
{
public:
    struct Explosion
    {
        Vector centre;
        // Half the current size.
        float now = 0.0f;
        // Half the size at which the explosion is gone.
        float max = 0.0f;
        Color colour;
    };

    // Only the first texture of the list is drawn; speed is the growth of the
    // half size per second.
    ExplosionList(const TextureList& explosionTextures, float growthSpeed);

    void add(const Vector& centre, float startSize, float maxSize, const Color& colour);
    void update(float elapsedTime);

    const std::vector<Explosion>& getExplosions() const { return explosions; }
    const TextureList& getTextures() const { return textures; }

private:
    TextureList textures;
    float speed;
    std::vector<Explosion> explosions;
};

} // namespace Korvo

/*
 * Stores explosions and grows them at one shared speed, dropping those that have outgrown their
 * limit.
 */
#include "world/Explosion.h"

#include <algorithm>

namespace Korvo {

ExplosionList::ExplosionList(const TextureList& explosionTextures, float growthSpeed)
    : textures(explosionTextures), speed(growthSpeed)
{
}

void ExplosionList::add(const Vector& centre, float startSize, float maxSize, const Color& colour)
{
    explosions.push_back({centre, startSize, maxSize, colour});
}

void ExplosionList::update(float elapsedTime)
{
    for (Explosion& explosion : explosions) {
        explosion.now += speed * elapsedTime;
    }
    // The comparison is strict: an explosion exactly at its maximum stays until a later update
    // takes it past.
    explosions.erase(std::remove_if(explosions.begin(), explosions.end(),
                                    [](const Explosion& explosion) { return explosion.now > explosion.max; }),
                     explosions.end());
}

} // namespace Korvo

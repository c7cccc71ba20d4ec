/*
 * Keeps a list of growing discs, which start at one radius and vanish once they exceed another.
 * update changes the list, while render just reads it and draws a square around each centre.
 */
#include "Explosion.h"

#include "renderer/Renderer.h"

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
        // All discs grow at the same speed, so a larger max also means a longer life.
        explosion.now += speed * elapsedTime;
    }
    // remove_if moves the survivors forward in their order, and erase then cuts off the rest.
    explosions.erase(std::remove_if(explosions.begin(), explosions.end(),
                                    [](const Explosion& explosion) { return explosion.now > explosion.max; }),
                     explosions.end());
}

void ExplosionList::render() const
{
    if (globRenderer == nullptr) {
        return;
    }
    Material material;
    // Without textures the discs are drawn untextured rather than not at all.
    if (!textures.empty()) {
        material.texture = textures.front();
    }
    globRenderer->enableDepthTest(false);
    for (const Explosion& explosion : explosions) {
        material.color = explosion.colour;
        // now is a radius: at 0.5 the quad is 1.0 wide and starts 0.5 left of and below the
        // centre.
        const float size = 2.0f * explosion.now;
        globRenderer->quadXY(
            Vector(explosion.centre.x - explosion.now, explosion.centre.y - explosion.now, 0.6f),
            Vector(size, size, 0.0f), Vector(0.0f, 0.0f, 0.0f), Vector(1.0f, 1.0f, 0.0f), material);
    }
    // Depth testing is switched back on for whatever is drawn next.
    globRenderer->enableDepthTest(true);
}

} // namespace Korvo

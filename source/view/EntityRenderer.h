#pragma once

#include "base/Texture.h"

namespace Korvo {

class Bonus;
class BonusList;
class Elevator;
class ElevatorList;
class ExplosionList;
class FaceList;
class LyingWeapon;
class Renderer;
class Sprite;
class SpriteList;

// Draws the things of a round on the renderer it is handed: the simulation
// only says where they are, this says how they look.
class EntityRenderer
{
public:
    explicit EntityRenderer(Renderer& target) : renderer(target) {}

    // Covers the whole block around the pick-up square.
    void render(const Bonus& bonus) const;
    void render(const LyingWeapon& weapon) const;
    // The bonuses, then the weapons lying about.
    void render(const BonusList& bonuses) const;
    void render(const Elevator& elevator, const Texture& texture) const;
    // Each platform with the first of the list's textures, plain without one.
    void render(const ElevatorList& elevators) const;
    void render(const ExplosionList& explosions) const;
    // A face whose texture index is not in the set is drawn untextured.
    void render(const FaceList& faces, const TextureList& textures, bool masked) const;
    // Draws nothing when the current texture index is not in the texture list.
    void render(const Sprite& sprite) const;
    // Opaque sprites first, then the translucent ones blended over them.
    void render(const SpriteList& sprites) const;
    // Only the sprites whose translucency equals transparent, with no change of state.
    void renderTransparent(const SpriteList& sprites, bool transparent) const;

private:
    Renderer& renderer;
};

} // namespace Korvo

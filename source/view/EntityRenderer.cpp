/*
 * Draws the world's bonuses, platforms, explosions, wall faces and sprites as quads and triangles
 * of the renderer. The methods for lists set the switches their entities need, draw the entries
 * one by one and then set fixed values again: culling off, depth test and depth writing on,
 * blending off. They do not remember what was set before, so a caller that wants other values must
 * set them again afterwards. Explosions and sprites drawn without the depth test cover what is
 * already on the screen, which makes the order of the calls matter.
 */
#include "view/EntityRenderer.h"

#include "base/Color.h"
#include "base/math/Matrix.h"
#include "renderer/Renderer.h"
#include "world/Bonus.h"
#include "world/BonusList.h"
#include "world/Elevator.h"
#include "world/ElevatorList.h"
#include "world/Explosion.h"
#include "world/FaceList.h"
#include "world/LyingWeapon.h"
#include "world/Sprite.h"
#include "world/SpriteList.h"

#include <algorithm>
#include <cstdint>

namespace Korvo {

void EntityRenderer::render(const Bonus& bonus) const
{
    // The inner 80 % of the picture, its rows flipped.
    const Material material{bonus.getTexture(), Color::WHITE, true};
    // The quad starts INSET to the left of and below the bonus's position. Its bottom edge takes v
    // = 0.9 and its top edge 0.9 - 0.8 = 0.1.
    renderer.quadXY(bonus.getPosition() - Vector(Bonus::INSET, Bonus::INSET, 0.0f), Vector(1.0f, 1.0f, 0.0f),
                    Vector(0.1f, 0.9f, 0.0f), Vector(0.8f, -0.8f, 0.0f), material);
}

void EntityRenderer::render(const LyingWeapon& weapon) const
{
    // The inner 80 % of the picture, its rows flipped.
    const Material material{weapon.getWeapon().getBonusTexture(), Color::WHITE, true};
    renderer.quadXY(weapon.getPosition(), LyingWeapon::SIZE, Vector(0.1f, 0.9f, 0.0f),
                    Vector(0.8f, -0.8f, 0.0f), material);
}

void EntityRenderer::render(const BonusList& bonuses) const
{
    for (const Bonus& bonus : bonuses.getBonuses()) {
        render(bonus);
    }
    for (const LyingWeapon& weapon : bonuses.getWeapons()) {
        render(weapon);
    }
}

// The position's y is the platform's upper surface, and the body hangs THICKNESS below it. No back
// face is drawn.
void EntityRenderer::render(const Elevator& elevator, const Texture& texture) const
{
    // Front, left, right, top and bottom face, each with the whole texture.
    const Material material{texture, Color::WHITE, false};
    const Vector whole(1.0f, 1.0f, 0.0f);
    const float left = elevator.getPosition().x;
    const float right = left + Elevator::WIDTH;
    const float top = elevator.getPosition().y;
    const float bottom = top - Elevator::THICKNESS;
    const float width = Elevator::WIDTH;
    const float thickness = Elevator::THICKNESS;
    const float depth = Elevator::DEPTH;
    renderer.quadXY({left, bottom, Elevator::FRONT_DEPTH}, {width, thickness, 0.0f}, Vector::ZERO, whole,
                    material);
    renderer.quadYZ({left, bottom, Elevator::BACK_DEPTH}, {0.0f, thickness, depth}, Vector::ZERO, whole,
                    material);
    // The right and bottom faces start at the front and run backwards with a negative depth. That
    // reverses their winding compared with the left and top faces, so they face outwards and
    // survive the culling.
    renderer.quadYZ({right, bottom, Elevator::FRONT_DEPTH}, {0.0f, thickness, -depth}, Vector::ZERO, whole,
                    material);
    renderer.quadXZ({left, top, Elevator::BACK_DEPTH}, {width, 0.0f, depth}, Vector::ZERO, whole, material);
    renderer.quadXZ({left, bottom, Elevator::FRONT_DEPTH}, {width, 0.0f, -depth}, Vector::ZERO, whole,
                    material);
}

void EntityRenderer::render(const ElevatorList& elevators) const
{
    // Without a texture a platform is still drawn, plain: an invisible one would be a trap.
    const TextureList& textures = elevators.getTextures();
    const Texture texture = textures.empty() ? Texture() : textures.front();
    // Culling relies on the winding of each face, so a wrong sign in a size above would make that
    // face disappear.
    renderer.enableFaceCulling(true);
    for (const Elevator& elevator : elevators.getElevators()) {
        render(elevator, texture);
    }
    renderer.enableFaceCulling(false);
}

void EntityRenderer::render(const ExplosionList& explosions) const
{
    Material material;
    // Without textures the discs are drawn untextured rather than not at all.
    if (!explosions.getTextures().empty()) {
        material.texture = explosions.getTextures().front();
    }
    // The disc's picture is clear around it: blended, not masked, so that a
    // translucent tint stays translucent instead of vanishing in the alpha test.
    renderer.enableDepthTest(false);
    // The discs leave no depth behind, so they cannot hide anything drawn later; where they
    // overlap, they blend in list order.
    renderer.enableDepthWrite(false);
    renderer.setBlendFunc(Renderer::BlendFunc::SrcAlpha);
    for (const ExplosionList::Explosion& explosion : explosions.getExplosions()) {
        material.color = explosion.colour;
        // The value now serves as the radius: with centre (4, 3) and now 1.5 the quad starts at
        // (2.5, 1.5) and is 3 wide and high.
        const float size = 2.0f * explosion.now;
        renderer.quadXY(Vector(explosion.centre.x - explosion.now, explosion.centre.y - explosion.now, 0.6f),
                        Vector(size, size, 0.0f), Vector(0.0f, 0.0f, 0.0f), Vector(1.0f, 1.0f, 0.0f),
                        material);
    }
    renderer.setBlendFunc(Renderer::BlendFunc::None);
    renderer.enableDepthWrite(true);
    renderer.enableDepthTest(true);
}

void EntityRenderer::render(const FaceList& faces, const TextureList& textures, bool masked) const
{
    Material material;
    material.alphaTest = masked;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        // An index outside the list, negative ones included, gives a default texture, so the face
        // is still drawn and no element past the end is read.
        const std::int32_t index = faces.getTextureIndex(i);
        material.texture = index >= 0 && static_cast<std::size_t>(index) < textures.size()
                               ? textures[static_cast<std::size_t>(index)]
                               : Texture();
        const Vertex* c = faces.getCorners(i);
        const Vector p[FaceList::CORNERS] = {{c[0].x, c[0].y, c[0].z},
                                             {c[1].x, c[1].y, c[1].z},
                                             {c[2].x, c[2].y, c[2].z},
                                             {c[3].x, c[3].y, c[3].z}};
        const Vector t[FaceList::CORNERS] = {
            {c[0].u, c[0].v, 0.0f}, {c[1].u, c[1].v, 0.0f}, {c[2].u, c[2].v, 0.0f}, {c[3].u, c[3].v, 0.0f}};
        // The corners must go round the face in order, as both triangles share the diagonal from
        // corner 0 to corner 2.
        renderer.triangle(p[0], t[0], p[1], t[1], p[2], t[2], material);
        renderer.triangle(p[0], t[0], p[2], t[2], p[3], t[3], material);
    }
}

void EntityRenderer::render(const Sprite& sprite) const
{
    const std::int16_t index = sprite.getTextureIndex();
    const TextureList* textures = sprite.getTextures();
    // Unlike a wall face, a sprite without a valid picture is not drawn at all. Returning here,
    // before any switch is touched, leaves nothing to undo.
    if (!sprite.isDraw() || textures == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= textures->size()) {
        return;
    }

    // An opacity of 0.5 becomes 127, as the fraction is cut off; anything above 1 counts as 255
    // and anything below 0 as 0.
    const float alpha = sprite.getAlpha();
    Material material;
    material.texture = (*textures)[static_cast<std::size_t>(index)];
    // Written so that a NaN opacity gives 0 instead of an undefined conversion.
    material.color.a = static_cast<std::uint8_t>(alpha > 0.0f ? std::min(alpha, 1.0f) * 255.0f : 0.0f);
    // The colour multiplies the texels, so a sprite below full opacity has no fully opaque texel
    // left and the alpha test would drop it entirely.
    material.alphaTest = alpha >= 1.0f;

    const bool noDepth = sprite.isNoDepth();
    const float rotation = sprite.getRotation();
    const Vector& position = sprite.getPosition();
    // The sprite then covers whatever was drawn before it, whatever its z.
    if (noDepth) {
        renderer.enableDepthTest(false);
    }
    if (rotation != 0.0f) {
        // The rotation centre is relative to the sprite's position. The matrix moves that point to
        // the origin, turns the sprite about z and moves it back, so the centre itself stays in
        // place.
        const Vector c = position + sprite.getRotationCentre();
        renderer.setModelMatrix(Matrix::translate(c.x, c.y, c.z) * Matrix::rotate(rotation, Vector::UNIT_Z) *
                                Matrix::translate(-c.x, -c.y, -c.z));
    }

    // Mirroring starts at u = 1 and steps by -1, so the left edge shows the picture's right side.
    // In both cases v runs from 1 at the bottom to 0 at the top.
    const bool mirrored = sprite.getOrientation() == Orientation::Right;
    const Vector texturePosition(mirrored ? 1.0f : 0.0f, 1.0f, 0.0f);
    const Vector textureSize(mirrored ? -1.0f : 1.0f, -1.0f, 0.0f);
    renderer.quadXY(Vector(position.x, position.y, sprite.getZ()), sprite.getSize(), texturePosition,
                    textureSize, material);

    // Resets to the identity, not to an earlier matrix, so a model matrix set by the caller does
    // not survive a rotated sprite.
    if (rotation != 0.0f) {
        renderer.setModelMatrix(Matrix::IDENTITY);
    }
    if (noDepth) {
        renderer.enableDepthTest(true);
    }
}

// Opaque sprites go first and fill the depth buffer. The transparent ones are then blended over
// them, still tested against that depth but not writing their own, so that one does not cut holes
// into another behind it. They are drawn in the list's order, not sorted by distance.
void EntityRenderer::render(const SpriteList& sprites) const
{
    renderTransparent(sprites, false);
    renderer.setBlendFunc(Renderer::BlendFunc::SrcAlpha);
    renderer.enableDepthWrite(false);
    renderTransparent(sprites, true);
    renderer.enableDepthWrite(true);
    renderer.setBlendFunc(Renderer::BlendFunc::None);
}

// Draws only the sprites whose transparency equals the flag, so the two passes together take each
// sprite once.
void EntityRenderer::renderTransparent(const SpriteList& sprites, bool transparent) const
{
    for (const auto& entry : sprites.getSprites()) {
        if (entry.second.isTransparent() == transparent) {
            render(entry.second);
        }
    }
}

} // namespace Korvo

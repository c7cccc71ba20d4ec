/*
 * Plays a frame table and draws the current picture as a textured quad. The table is a run of
 * pairs, texture index then duration, closed by ANIMATION_END; frame points at the index of the
 * current pair. update advances time, growth and the finished flag, while render leaves the sprite
 * unchanged.
 */
#include "Sprite.h"

#include "math/Matrix.h"
#include "renderer/Renderer.h"

#include <algorithm>

namespace Korvo {

Sprite::Sprite(AnimationTable table, const TextureList* textureList) : animation(table), textures(textureList)
{
}

void Sprite::setAnimation(AnimationTable table)
{
    // Setting the table already in use does nothing, so callers may repeat it without restarting
    // the animation.
    if (table != animation) {
        animation = table;
        frame = 0;
        delay = 0.0f;
        finished = false;
    }
}

bool Sprite::atEnd() const
{
    // The null test has to come first, as it guards the table access.
    return animation == nullptr || animation[frame] == ANIMATION_END;
}

std::int16_t Sprite::getTextureIndex() const
{
    return atEnd() ? ANIMATION_END : animation[frame];
}

void Sprite::update(float ticks)
{
    delay += ticks;
    if (animation != nullptr) {
        if (atEnd()) {
            // An empty table ends at once; a finished one-shot stays at its mark.
            finished = true;
        } else if (delay >= static_cast<float>(animation[frame + 1]) * speed) {
            delay = 0.0f;
            frame += 2;
            if (atEnd()) {
                finished = true;
                // finished is set even when the animation repeats. Other modes than these two
                // leave frame on the end mark.
                if (looping == AnimationLooping::RepeatForever) {
                    frame = 0;
                } else if (looping == AnimationLooping::OnceAndStop) {
                    // Back to the last pair, so its picture stays visible.
                    frame -= 2;
                }
            }
        }
    }

    if (grow > 0.0f) {
        // Moving the corner by g and widening by 2g keeps the centre: position 0 and size 2 with g
        // 0.1 become -0.1 and 2.2, still centred on 1.
        const float g = grow * ticks;
        position.x -= g;
        position.y -= g;
        size.x += 2.0f * g;
        size.y += 2.0f * g;
    }
}

void Sprite::render() const
{
    const std::int16_t index = getTextureIndex();
    if (!draw || globRenderer == nullptr || textures == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= textures->size()) {
        return;
    }
    Renderer& renderer = *globRenderer;

    Material material;
    material.texture = (*textures)[static_cast<std::size_t>(index)];
    // Written so that a NaN opacity gives 0 instead of an undefined conversion.
    material.color.a = static_cast<std::uint8_t>(alpha > 0.0f ? std::min(alpha, 1.0f) * 255.0f : 0.0f);
    material.alphaTest = alpha >= 1.0f;

    if (noDepth) {
        renderer.enableDepthTest(false);
    }
    if (rotation != 0.0f) {
        const Vector c = position + rotationCentre;
        // Read from right to left: move the centre to the origin, turn, move back.
        renderer.setModelMatrix(Matrix::translate(c.x, c.y, c.z) * Matrix::rotate(rotation, Vector::UNIT_Z) *
                                Matrix::translate(-c.x, -c.y, -c.z));
    }

    const bool mirrored = orientation == Orientation::Right;
    const Vector texturePosition(mirrored ? 1.0f : 0.0f, 1.0f, 0.0f);
    // A negative size runs the texture backwards: always vertically, and horizontally when facing
    // right.
    const Vector textureSize(mirrored ? -1.0f : 1.0f, -1.0f, 0.0f);
    renderer.quadXY(Vector(position.x, position.y, z), size, texturePosition, textureSize, material);

    if (rotation != 0.0f) {
        // The matrix is renderer state and would otherwise turn later quads too.
        renderer.setModelMatrix(Matrix::IDENTITY);
    }
    if (noDepth) {
        renderer.enableDepthTest(true);
    }
}

} // namespace Korvo

/*
 * Plays a table of picture and duration pairs by moving an index two elements at a time; at the
 * closing mark the looping mode decides whether it wraps, steps back to the last picture or stays
 * there. Growth uses the same ticks but runs without an animation too.
 */
#include "world/Sprite.h"

#include "base/math/Matrix.h"

#include <algorithm>

namespace Korvo {

Sprite::Sprite(AnimationTable table, const TextureList* textureList) : animation(table), textures(textureList)
{
}

void Sprite::setAnimation(AnimationTable table)
{
    if (table != animation) {
        animation = table;
        frame = 0;
        delay = 0.0f;
        finished = false;
    }
}

bool Sprite::atEnd() const
{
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
            // The surplus is dropped and a call advances one pair at most: with duration 5 and
            // speed 1, a step of 12 ticks moves on one picture, not two. Speed multiplies the
            // duration, so a larger value plays slower.
            delay = 0.0f;
            frame += 2;
            if (atEnd()) {
                finished = true;
                if (looping == AnimationLooping::RepeatForever) {
                    frame = 0;
                } else if (looping == AnimationLooping::OnceAndStop) {
                    frame -= 2;
                }
            }
        }
    }

    if (grow > 0.0f) {
        // Shifting by g and widening by 2g keeps the centre still: with g = 1, x 3 and width 4
        // become 2 and 6, both centred on 5.
        const float g = grow * ticks;
        position.x -= g;
        position.y -= g;
        size.x += 2.0f * g;
        size.y += 2.0f * g;
    }
}

} // namespace Korvo

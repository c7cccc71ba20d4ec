#pragma once

#include "base/Orientation.h"
#include "base/Texture.h"
#include "base/math/Vector.h"

#include <cstdint>

namespace Korvo {

// An animation is a constant table of (texture index, duration in ticks)
// pairs closed by a texture index of ANIMATION_END.
using AnimationTable = const std::int16_t*;
constexpr std::int16_t ANIMATION_END = -1;

enum class AnimationLooping
{
    RepeatForever = 0,
    OnceAndStop = 1,
    OnceAndRemove = 2
};

// An animated, textured quad in the x-y plane: the bodies and guns of the
// fighters, shots, splashes and flames.
class Sprite
{
public:
    Sprite() = default;
    Sprite(AnimationTable table, const TextureList* textureList);

    // Restarts only for a different table, so that callers may set the
    // animation they want every step.
    void setAnimation(AnimationTable table);
    void setTextures(const TextureList* textureList) { textures = textureList; }
    // Jumps to the pair starting at element index of the table.
    void setFrame(std::uint64_t index) { frame = index; }
    void setDelay(float ticks) { delay = ticks; }
    void setSpeed(float value) { speed = value; }
    void setLooping(AnimationLooping mode) { looping = mode; }
    void setOrientation(Orientation value) { orientation = value; }
    void setPosition(const Vector& value) { position = value; }
    void setZ(float value) { z = value; }
    void setSize(const Vector& value) { size = value; }
    void setGrow(float value) { grow = value; }
    void setAlpha(float value) { alpha = value; }
    void setDraw(bool value) { draw = value; }
    void setNoDepth(bool value) { noDepth = value; }
    void setRotation(float angle) { rotation = angle; }
    void setRotationCentre(const Vector& offset) { rotationCentre = offset; }

    AnimationTable getAnimation() const { return animation; }
    const TextureList* getTextures() const { return textures; }
    std::uint64_t getFrame() const { return frame; }
    float getDelay() const { return delay; }
    float getSpeed() const { return speed; }
    AnimationLooping getLooping() const { return looping; }
    Orientation getOrientation() const { return orientation; }
    const Vector& getPosition() const { return position; }
    float getZ() const { return z; }
    const Vector& getSize() const { return size; }
    float getGrow() const { return grow; }
    float getAlpha() const { return alpha; }
    bool isDraw() const { return draw; }
    bool isNoDepth() const { return noDepth; }
    bool isFinished() const { return finished; }
    float getRotation() const { return rotation; }
    const Vector& getRotationCentre() const { return rotationCentre; }
    bool isTransparent() const { return alpha < 1.0f; }

    // The texture index of the current pair; ANIMATION_END at the end mark or
    // without an animation.
    std::int16_t getTextureIndex() const;
    // Finished sprites that play once and are removed leave their list.
    bool isRemovable() const { return finished && looping == AnimationLooping::OnceAndRemove; }

    void update(float ticks);

private:
    bool atEnd() const;

    AnimationTable animation = nullptr;
    const TextureList* textures = nullptr;
    std::uint64_t frame = 0;
    float delay = 0.0f;
    float speed = 1.0f;
    AnimationLooping looping = AnimationLooping::RepeatForever;
    Orientation orientation = Orientation::Left;
    Vector position;
    float z = 0.0f;
    Vector size{1.0f, 1.0f, 0.0f};
    float grow = 0.0f;
    float alpha = 1.0f;
    bool draw = true;
    bool noDepth = false;
    bool finished = false;
    float rotation = 0.0f;
    Vector rotationCentre;
};

} // namespace Korvo

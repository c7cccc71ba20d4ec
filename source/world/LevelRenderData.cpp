/*
 * Turns the block grid into quads, one block being one unit wide and z running from 0 at the back
 * to 1 at the front. generateFaces clears and refills the wall, sprite and water lists cell by
 * cell, then builds the wave list from the finished water faces; generateWater repeats only the
 * water part. After that, update steps the texture frames and moves the waves without reading the
 * grid again.
 */
#include "world/LevelRenderData.h"

#include "world/Level.h"

#include <cstdint>

namespace Korvo {

namespace {

using Corners = Vector[FaceList::CORNERS];
using Flows = std::uint32_t[FaceList::CORNERS];

// One entry per corner: 0 keeps it in place, 1 lets it move with the waves.
const Flows STILL = {0, 0, 0, 0};

// The depths of the flat faces of a decoration, front first; empty for the
// other kinds of block.
struct SpriteDepths
{
    // How many leading entries of z are in use; the others are filler.
    int count;
    float z[2];
};

SpriteDepths spriteDepths(Block::Type type)
{
    switch (type) {
    case Block::Type::FRONT_SPRITE:
        return {1, {1.0f, 0.0f}};
    case Block::Type::BACK_SPRITE:
        return {1, {0.0f, 0.0f}};
    case Block::Type::FRONT_AND_BACK_SPRITE:
        return {2, {1.0f, 0.0f}};
    case Block::Type::FRONT4_SPRITE:
        return {1, {0.75f, 0.0f}};
    case Block::Type::BACK4_SPRITE:
        return {1, {0.25f, 0.0f}};
    default:
        return {0, {0.0f, 0.0f}};
    }
}

// Corners run clockwise seen from the front: top left, top right, bottom right, bottom left. Flows
// use the same order, so entries 0 and 1 are the upper edge. Cell (3, 2) at z 1 gives (3, 3, 1),
// (4, 3, 1), (4, 2, 1), (3, 2, 1).
void addFlatFace(FaceList& list, const Block& block, float x, float y, float z, const Flows& flows)
{
    const Corners corners = {{x, y + 1, z}, {x + 1, y + 1, z}, {x + 1, y, z}, {x, y, z}};
    list.addFace(block, corners, flows);
}

} // namespace

// Only a reference to the level is kept, so the level must outlive this object.
LevelRenderData::LevelRenderData(const Level& shownLevel, float frameTime, float waves)
    : level(shownLevel), animationSpeed(frameTime), waveHeight(waves)
{
}

void LevelRenderData::generateFaces()
{
    addWallFaces();
    addSpriteFaces();
    addWaterFaces();
    // Reads the water faces, so it has to follow addWaterFaces.
    waterList.build(water, waveHeight);
}

void LevelRenderData::generateWater()
{
    addWaterFaces();
    waterList.build(water, waveHeight);
}

void LevelRenderData::update(float elapsed)
{
    animationTimer += elapsed;
    // At most one frame passes per call, and the timer restarts from zero. With a frame time of
    // 0.1 and steps of 0.04, the third step reaches 0.12 and changes the frame; the extra 0.02 is
    // dropped.
    if (animationTimer > animationSpeed) {
        animationTimer = 0.0f;
        walls.nextFrame();
        sprites.nextFrame();
        water.nextFrame();
    }
    waterList.update(elapsed);
}

void LevelRenderData::addWallFaces()
{
    walls.clear();
    for (std::int32_t y = 0; y < level.getHeight(); ++y) {
        for (std::int32_t x = 0; x < level.getWidth(); ++x) {
            const Block& block = level.getBlockMeta(x, y);
            if (block.getType() != Block::Type::WALL) {
                continue;
            }
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            addFlatFace(walls, block, fx, fy, 1.0f, STILL);
            // Passing false makes cells outside the grid count as open, so walls at the border get
            // their outer sides. A side shared by two walls is left out, as it would be hidden.
            if (!level.isWall(x - 1, y, false)) {
                const Corners left = {{fx, fy + 1, 0}, {fx, fy + 1, 1}, {fx, fy, 1}, {fx, fy, 0}};
                walls.addFace(block, left, STILL);
            }
            if (!level.isWall(x + 1, y, false)) {
                const Corners right = {
                    {fx + 1, fy + 1, 1}, {fx + 1, fy + 1, 0}, {fx + 1, fy, 0}, {fx + 1, fy, 1}};
                walls.addFace(block, right, STILL);
            }
            if (!level.isWall(x, y + 1, false)) {
                const Corners top = {
                    {fx, fy + 1, 1}, {fx, fy + 1, 0}, {fx + 1, fy + 1, 0}, {fx + 1, fy + 1, 1}};
                walls.addFace(block, top, STILL);
            }
            if (!level.isWall(x, y - 1, false)) {
                const Corners bottom = {{fx, fy, 1}, {fx + 1, fy, 1}, {fx + 1, fy, 0}, {fx, fy, 0}};
                walls.addFace(block, bottom, STILL);
            }
        }
    }
    walls.optimize();
}

void LevelRenderData::addSpriteFaces()
{
    sprites.clear();
    for (std::int32_t y = 0; y < level.getHeight(); ++y) {
        for (std::int32_t x = 0; x < level.getWidth(); ++x) {
            const Block& block = level.getBlockMeta(x, y);
            const SpriteDepths depths = spriteDepths(block.getType());
            for (int i = 0; i < depths.count; ++i) {
                addFlatFace(sprites, block, static_cast<float>(x), static_cast<float>(y), depths.z[i], STILL);
            }
        }
    }
    sprites.optimize();
}

void LevelRenderData::addWaterFaces()
{
    water.clear();
    for (std::int32_t y = 0; y < level.getHeight(); ++y) {
        for (std::int32_t x = 0; x < level.getWidth(); ++x) {
            const Block& block = level.getBlockMeta(x, y);
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            // Testing y >= 1 first keeps getBlockMeta from raising an exception in the bottom row,
            // where the foot stays still.
            if (block.getType() == Block::Type::WATERFALL) {
                // A fall into water moves its foot with the waves below it.
                const std::uint32_t foot =
                    y >= 1 && level.getBlockMeta(x, y - 1).getType() == Block::Type::WATER ? 1 : 0;
                const Flows flows = {0, 0, foot, foot};
                addFlatFace(water, block, fx, fy, 0.75f, flows);
            } else if (block.getType() == Block::Type::WATER) {
                // Water in the top row counts as open; isInside must be asked first because
                // getBlockMeta raises an exception outside the grid.
                const bool open =
                    !level.isInside(x, y + 1) || level.getBlockMeta(x, y + 1).getType() != Block::Type::WATER;
                const std::uint32_t top = open ? 1 : 0;
                // Only an edge with no water above it moves. In a column with water at y 0 and 1,
                // the lower cell stays still and only the top of the upper one waves, so the two
                // remain joined.
                const Flows sides = {top, top, 0, 0};
                addFlatFace(water, block, fx, fy, 1.0f, sides);
                // Starts at the right so that the corners run clockwise seen from behind; the
                // upper edge still comes first, which lets the same flows fit.
                const Corners back = {{fx + 1, fy + 1, 0}, {fx, fy + 1, 0}, {fx, fy, 0}, {fx + 1, fy, 0}};
                water.addFace(block, back, sides);
                if (open) {
                    const Corners surface = {
                        {fx, fy + 1, 1}, {fx, fy + 1, 0}, {fx + 1, fy + 1, 0}, {fx + 1, fy + 1, 1}};
                    const Flows moving = {1, 1, 1, 1};
                    water.addFace(block, surface, moving);
                }
            }
        }
    }
    water.optimize();
}

} // namespace Korvo

#pragma once

#include "world/FaceList.h"
#include "world/WaterList.h"

namespace Korvo {

class Level;

// The level's block grid turned into textured quads: solid walls, flat
// decoration and water, built once per round (the water again whenever its
// level changes) and animated as the round runs.
class LevelRenderData
{
public:
    // animationSpeed is the time per animation frame in seconds.
    LevelRenderData(const Level& shownLevel, float frameTime, float waves);

    LevelRenderData(const LevelRenderData&) = delete;
    LevelRenderData& operator=(const LevelRenderData&) = delete;

    void generateFaces();
    // Rebuilds the water only; hidden marks on the old water faces are lost.
    void generateWater();
    void update(float elapsed);

    const FaceList& getWalls() const { return walls; }
    const FaceList& getSprites() const { return sprites; }
    FaceList& getSprites() { return sprites; }
    const FaceList& getWater() const { return water; }
    const WaterList& getWaterList() const { return waterList; }

private:
    void addWallFaces();
    void addSpriteFaces();
    void addWaterFaces();

    const Level& level;
    FaceList walls;
    FaceList sprites;
    FaceList water;
    float animationSpeed;
    float animationTimer = 0.0f;
    float waveHeight;
    WaterList waterList;
};

} // namespace Korvo

/*
 * Draws the world as one player's camera sees it, along with the background, the split-screen
 * frame and a full-window tint. view draws the scene in a fixed order, from solid walls to the
 * overlays, through private steps that share the global renderer, which must exist by then. Steps
 * that change blending, culling or depth state set it back afterwards, because the next one relies
 * on that.
 */
#include "WorldView.h"

#include "BonusList.h"
#include "BonusType.h"
#include "ElevatorList.h"
#include "Explosion.h"
#include "GameResources.h"
#include "GameSettings.h"
#include "LevelRenderData.h"
#include "Player.h"
#include "SpriteList.h"
#include "Video.h"
#include "World.h"
#include "math/Math.h"
#include "math/Matrix.h"
#include "renderer/Renderer.h"

#include <cmath>
#include <vector>

namespace Korvo {

namespace {

const float MARKER_Z = 0.5f;

float radians(float degrees)
{
    return static_cast<float>(static_cast<double>(degrees) * Math::Pi / 180.0);
}

Vector centreOf(const Player& player)
{
    const Rectangle rect = player.getCollisionRect();
    // The middle of the collision box, so markers follow the body's real size; the fixed z puts
    // all markers in one plane.
    return Vector((rect.leftBottom.x + rect.rightTop.x) * 0.5f, (rect.leftBottom.y + rect.rightTop.y) * 0.5f,
                  MARKER_Z);
}

} // namespace

WorldView::WorldView(const Font& font, const Video& screenVideo, const World& shownWorld, float markerTimer)
    : video(screenVideo), world(shownWorld), youAreHereTimer(markerTimer), status(font)
{
}

void WorldView::background() const
{
    const TextureDictionary& pictures = world.getResources().getBackgroundTextures();
    const auto found = pictures.find(world.getBackground());
    // A world without a picture keeps the cleared frame rather than a white one.
    if (found == pictures.end()) {
        return;
    }
    const ScreenParameters& screen = video.getScreen();
    Material material;
    material.texture = found->second;
    material.color = Color::WHITE;
    material.alphaTest = false;
    // The texture starts at v 1 and runs by -1, which flips the picture vertically.
    globRenderer->quadXY(
        Vector::ZERO,
        Vector(static_cast<float>(screen.clientWidth), static_cast<float>(screen.clientHeight), 0),
        Vector(0, 1, 0), Vector(1, -1, 0), material);
}

void WorldView::view(const Player& player) const
{
    const Camera& camera = player.getCamera();
    // Has to precede all drawing below, which is placed in world coordinates.
    globRenderer->setViewMatrix(Matrix::lookAt(camera.getPosition(), camera.getFront(), camera.getUp()));
    const bool wireframe = world.getSettings().isWireframe();
    if (wireframe) {
        globRenderer->enableWireframe(true);
    }
    walls();
    sprites();
    world.getElevatorList().render();
    world.getSpriteList().render();
    world.getBonusList().render();
    invulRings();
    // Comes after walls, sprites and bonuses because it blends with what is already in the frame.
    water();
    youAreHere();
    // Every player's status is drawn, not just that of the camera's owner.
    for (const Player& fighter : world.getPlayers()) {
        status.playerStatus(fighter);
    }
    world.getExplosionList().render();
    if (wireframe) {
        // Switched off again so that later drawing, such as text, is filled.
        globRenderer->enableWireframe(false);
    }
}

void WorldView::walls() const
{
    globRenderer->enableFaceCulling(true);
    world.getLevelRenderData().getWalls().render(world.getResources().getBlockTextures(), false);
    // Off again for the flat sprites and quads that follow.
    globRenderer->enableFaceCulling(false);
}

void WorldView::sprites() const
{
    world.getLevelRenderData().getSprites().render(world.getResources().getBlockTextures(), true);
}

void WorldView::water() const
{
    // Water is still hidden by nearer walls, but it leaves no depth of its own that could hide
    // things drawn later.
    globRenderer->enableDepthWrite(false);
    globRenderer->setBlendFunc(Renderer::BlendFunc::SrcColor);
    world.getLevelRenderData().getWater().render(world.getResources().getBlockTextures(), false);
    globRenderer->setBlendFunc(Renderer::BlendFunc::None);
    globRenderer->enableDepthWrite(true);
}

void WorldView::invulRings() const
{
    for (const Player& player : world.getPlayers()) {
        if (player.getBonus() != BonusType::INVULNERABILITY) {
            continue;
        }
        // Half the diagonal, so the ring passes through the corners: a 1 by 1 body gives about
        // 0.71.
        const float radius = 0.5f * player.getCollider().getDimensions().length();
        const Vector centre = centreOf(player);
        // The ring turns as the bonus runs out.
        const int start = static_cast<int>(std::trunc(30.0f * player.getBonusRemainingTime())) % 360;
        // Steps of 15 degrees give 24 points; the end is exclusive, so the first is not drawn
        // twice.
        for (int angle = start; angle < start + 360; angle += 15) {
            const float a = radians(static_cast<float>(angle));
            globRenderer->point(
                Vector(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), MARKER_Z), 2.0f,
                Color::RED);
        }
    }
}

void WorldView::youAreHere() const
{
    const float t = youAreHereTimer;
    // Written this way, the test also stops on NaN.
    if (!(t > 0.0f)) {
        return;
    }
    // Lets the markers show through walls.
    globRenderer->enableDepthTest(false);
    // Shrinks and then grows again: timer 3 gives 1.25, 1.5 gives 0.5, and near 0 it is back at
    // about 1.25.
    const float scale = std::fabs(1.5f - t) * 0.5f + 0.5f;
    for (const Player& player : world.getPlayers()) {
        const Vector centre = centreOf(player);
        Vector previous;
        for (int i = 0; i <= 36; ++i) {
            // Alternating radii make a jagged ring. Point 36 is even like point 0 and lies at the
            // same angle, which closes it.
            const float radius = (i % 2 == 0 ? 0.95f : 1.05f) * scale;
            const float a = radians(10.0f * static_cast<float>(i));
            const Vector point(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), MARKER_Z);
            // The first point has no predecessor, so it just sets previous.
            if (i > 0) {
                globRenderer->line(previous, point, 3.0f, Color::YELLOW);
            }
            previous = point;
        }
    }
    globRenderer->enableDepthTest(true);
}

void WorldView::splitBox(const PlayerView& view) const
{
    // Larger than the view by BORDER on all sides. The view has to be drawn over it afterwards to
    // leave a red frame, and the caller must set its own viewport, as this one stays in force.
    globRenderer->setViewport(view.x - BORDER, view.y - BORDER, view.width + 2 * BORDER,
                              view.height + 2 * BORDER);
    const ScreenParameters& screen = video.getScreen();
    globRenderer->quadXY(
        Vector::ZERO,
        Vector(static_cast<float>(screen.clientWidth), static_cast<float>(screen.clientHeight), 0.0f),
        Color::RED);
}

void WorldView::screenCurtain(const Color& color) const
{
    // The tint is measured in window pixels, hence the flat projection.
    video.setMode(Video::Mode::Orthogonal);
    globRenderer->setBlendFunc(Renderer::BlendFunc::SrcAlpha);
    const ScreenParameters& screen = video.getScreen();
    globRenderer->quadXY(
        Vector::ZERO,
        Vector(static_cast<float>(screen.clientWidth), static_cast<float>(screen.clientHeight), 0.0f), color);
    globRenderer->setBlendFunc(Renderer::BlendFunc::None);
    // Ends in perspective mode whatever was set before, so callers that draw flat afterwards have
    // to switch again.
    video.setMode(Video::Mode::Perspective);
}

} // namespace Korvo

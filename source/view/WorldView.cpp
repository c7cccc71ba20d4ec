/*
 * Draws one frame's worth of a round's world through the renderer, reading the world but changing
 * nothing in it. A caller either uses view() for the whole scene, or splits it into scenery() or
 * sceneryDepth() followed by things(), which relies on the view matrix and depth they left behind.
 * The private helpers each draw one layer and switch back the culling, blending or depth state
 * they changed, so their order matters for the picture but not for state. The 2D helpers fill the
 * viewport, and all but screenCurtain() depend on the mode the caller has set.
 */
#include "view/WorldView.h"

#include "match/MatchTuning.h"
#include "match/PlayerCamera.h"
#include "view/EntityRenderer.h"

#include "base/math/Math.h"
#include "base/math/Matrix.h"
#include "platform/Video.h"
#include "renderer/Renderer.h"
#include "world/BonusList.h"
#include "world/BonusType.h"
#include "world/ElevatorList.h"
#include "world/Explosion.h"
#include "world/FaceList.h"
#include "world/GameResources.h"
#include "world/GameSettings.h"
#include "world/LevelRenderData.h"
#include "world/Player.h"
#include "world/SpriteList.h"
#include "world/World.h"

#include <cmath>
#include <vector>

namespace Korvo {

namespace {

// Shared depth of the invulnerability rings and the marker circles, so both lie in one plane
// around the fighter.
const float MARKER_Z = 0.5f;

float radians(float degrees)
{
    return static_cast<float>(static_cast<double>(degrees) * Math::Pi / 180.0);
}

// Midpoint of the collision rectangle: corners (2, 3) and (3, 5) give (2.5, 4), with z replaced by
// MARKER_Z.
Vector centreOf(const Player& player)
{
    const Rectangle rect = player.getCollisionRect();
    return Vector((rect.leftBottom.x + rect.rightTop.x) * 0.5f, (rect.leftBottom.y + rect.rightTop.y) * 0.5f,
                  MARKER_Z);
}

} // namespace

// The timer is copied, so a view keeps the value it was built with; the renderer, video and world
// are held by reference and must outlive it.
WorldView::WorldView(Renderer& target, const Font& font, const Video& screenVideo, const World& shownWorld,
                     float markerTimer)
    : renderer(target), video(screenVideo), world(shownWorld), youAreHereTimer(markerTimer),
      status(target, font)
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
    renderer.quadXY(
        Vector::ZERO,
        Vector(static_cast<float>(screen.clientWidth), static_cast<float>(screen.clientHeight), 0),
        Vector(0, 1, 0), Vector(1, -1, 0), material);
}

// Equals scenery() followed by things(), but inside a single wireframe bracket.
void WorldView::view(const Camera& camera) const
{
    look(camera);
    const bool wireframe = world.getSettings().isWireframe();
    if (wireframe) {
        renderer.enableWireframe(true);
    }
    walls();
    sprites();
    movingParts();
    if (wireframe) {
        renderer.enableWireframe(false);
    }
}

void WorldView::scenery(const Camera& camera) const
{
    look(camera);
    const bool wireframe = world.getSettings().isWireframe();
    if (wireframe) {
        renderer.enableWireframe(true);
    }
    walls();
    sprites();
    if (wireframe) {
        renderer.enableWireframe(false);
    }
}

void WorldView::things() const
{
    const bool wireframe = world.getSettings().isWireframe();
    if (wireframe) {
        renderer.enableWireframe(true);
    }
    movingParts();
    if (wireframe) {
        renderer.enableWireframe(false);
    }
}

// Wireframe is left out here, since depth must cover whole faces. The parameter walls hides the
// method of the same name.
void WorldView::sceneryDepth(const Camera& camera, const std::vector<DepthQuads::Quad>& walls) const
{
    look(camera);
    renderer.enableColorWrite(false);
    // Untextured: the walls' depth needs no texels. The sprites' does, as
    // their clear texels let what lies behind show through.
    renderer.enableFaceCulling(true);
    // Both triangles share the diagonal p[0] to p[2] and wind the same way, so culling keeps or
    // drops a quad as a whole. The colour is irrelevant while colour writes are off.
    for (const DepthQuads::Quad& p : walls) {
        renderer.triangle(p[0], p[1], p[2], Color::WHITE);
        renderer.triangle(p[0], p[2], p[3], Color::WHITE);
    }
    renderer.enableFaceCulling(false);
    sprites();
    renderer.enableColorWrite(true);
}

void WorldView::look(const Camera& camera) const
{
    renderer.setViewMatrix(Matrix::lookAt(camera.getPosition(), camera.getFront(), camera.getUp()));
}

// Order counts: water blends with what is already in the frame, so elevators, lying weapons,
// bonuses and rings come before it, and explosions are drawn last, over the result.
void WorldView::movingParts() const
{
    EntityRenderer(renderer).render(world.getElevatorList());
    EntityRenderer(renderer).render(world.getSpriteList());
    EntityRenderer(renderer).render(world.getBonusList());
    invulRings();
    water();
    youAreHere();
    status.render(world.getPlayers());
    EntityRenderer(renderer).render(world.getExplosionList());
}

void WorldView::walls() const
{
    renderer.enableFaceCulling(true);
    EntityRenderer(renderer).render(world.getLevelRenderData().getWalls(),
                                    world.getResources().getBlockTextures(), false);
    renderer.enableFaceCulling(false);
}

void WorldView::sprites() const
{
    EntityRenderer(renderer).render(world.getLevelRenderData().getSprites(),
                                    world.getResources().getBlockTextures(), true);
}

void WorldView::water() const
{
    // Water is still tested against depth but leaves none, so things drawn later are not cut off
    // by its surface.
    renderer.enableDepthWrite(false);
    renderer.setBlendFunc(Renderer::BlendFunc::SrcColor);
    EntityRenderer(renderer).render(world.getLevelRenderData().getWater(),
                                    world.getResources().getBlockTextures(), false);
    renderer.setBlendFunc(Renderer::BlendFunc::None);
    renderer.enableDepthWrite(true);
}

void WorldView::invulRings() const
{
    for (const Player& player : world.getPlayers()) {
        if (player.getBonus() != BonusType::INVULNERABILITY) {
            continue;
        }
        // Half the diagonal of the collider, so the ring passes around its corners.
        const float radius = 0.5f * player.getCollider().getDimensions().length();
        const Vector centre = centreOf(player);
        // The ring turns as the bonus runs out.
        const int start = static_cast<int>(std::trunc(30.0f * player.getBonusRemainingTime())) % 360;
        // Steps of 15 degrees give 24 points, and the open upper bound avoids drawing the first
        // one twice. With 10.5 seconds left, start is 315 and the last angle is 660.
        for (int angle = start; angle < start + 360; angle += 15) {
            const float a = radians(static_cast<float>(angle));
            renderer.point(Vector(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), MARKER_Z),
                           2.0f, Color::RED);
        }
    }
}

void WorldView::youAreHere() const
{
    const float t = youAreHereTimer;
    // Written as a negation so that a NaN timer also draws nothing.
    if (!(t > 0.0f)) {
        return;
    }
    // Without the depth test the circles show even through walls; it must be back on before the
    // status displays and explosions follow.
    renderer.enableDepthTest(false);
    // The circle shrinks and then grows again: t = 3 gives 1.25, t = 1.5 gives the smallest scale,
    // 0.5, and t near 0 gives almost 1.25.
    const float scale = std::fabs(1.5f - t) * 0.5f + 0.5f;
    for (const Player& player : world.getPlayers()) {
        const Vector centre = centreOf(player);
        Vector previous;
        // The 37 points make 36 segments. Point 0 only sets previous, and point 36 is even like
        // point 0, so it has the same radius and closes the jagged ring.
        for (int i = 0; i <= 36; ++i) {
            const float radius = (i % 2 == 0 ? 0.95f : 1.05f) * scale;
            const float a = radians(10.0f * static_cast<float>(i));
            const Vector point(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), MARKER_Z);
            if (i > 0) {
                renderer.line(previous, point, 3.0f, Color::YELLOW);
            }
            previous = point;
        }
    }
    renderer.enableDepthTest(true);
}

void WorldView::splitBox(const PlayerView& view) const
{
    const int border = MatchTuning::VIEW_BORDER;
    // With a border of 2, a view at x 100 and 300 wide gets a viewport at 98, 304 wide. This
    // viewport stays set, so the caller must set the view's own before drawing into it.
    renderer.setViewport(view.x - border, view.y - border, view.width + 2 * border, view.height + 2 * border);
    const ScreenParameters& screen = video.getScreen();
    renderer.quadXY(
        Vector::ZERO,
        Vector(static_cast<float>(screen.clientWidth), static_cast<float>(screen.clientHeight), 0.0f),
        Color::RED);
}

// Leaves the video in perspective mode whatever mode was set before, so 2D drawing afterwards has
// to select its mode again.
void WorldView::screenCurtain(const Color& color) const
{
    video.setMode(Video::Mode::Orthogonal);
    renderer.setBlendFunc(Renderer::BlendFunc::SrcAlpha);
    const ScreenParameters& screen = video.getScreen();
    renderer.quadXY(
        Vector::ZERO,
        Vector(static_cast<float>(screen.clientWidth), static_cast<float>(screen.clientHeight), 0.0f), color);
    renderer.setBlendFunc(Renderer::BlendFunc::None);
    video.setMode(Video::Mode::Perspective);
}

} // namespace Korvo

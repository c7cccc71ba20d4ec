/*
 * Breaks quads and outlines down into calls of the renderer's own triangle and line, and gives the
 * optional operations their defaults. A quad call computes four corners, a textured one also four
 * texture coordinates in the same order, and drawQuad hands them to the virtual triangle in two
 * calls. Corner and coordinate are paired by index, so the order in a corner function and in the
 * coordinate function used with it must change together.
 */
#include "renderer/Renderer.h"

namespace Korvo {

// Null until it is assigned, so nothing may draw through it before then.
Renderer* globRenderer = nullptr;

namespace {

// Corners A, B, C, D of a quad; drawn as the triangles A-B-C and A-C-D, which
// makes a quadXY clockwise, i.e. front-facing, seen from positive z.
struct Quad
{
    Vector corner[4];
};

Quad quadXYCorners(const Vector& p, const Vector& s)
{
    return {{{p.x, p.y, p.z}, {p.x, p.y + s.y, p.z}, {p.x + s.x, p.y + s.y, p.z}, {p.x + s.x, p.y, p.z}}};
}

// With positive sizes this order is clockwise seen from positive y; making one of the two sizes
// negative turns the quad to face the other way.
Quad quadXZCorners(const Vector& p, const Vector& s)
{
    return {{{p.x, p.y, p.z}, {p.x + s.x, p.y, p.z}, {p.x + s.x, p.y, p.z + s.z}, {p.x, p.y, p.z + s.z}}};
}

// With positive sizes this is clockwise seen from negative x, so a negative z size makes the quad
// face positive x.
Quad quadYZCorners(const Vector& p, const Vector& s)
{
    return {{{p.x, p.y, p.z}, {p.x, p.y + s.y, p.z}, {p.x, p.y + s.y, p.z + s.z}, {p.x, p.y, p.z + s.z}}};
}

// Texture coordinates at A, B, C, D, going round the texture rectangle with
// B one step along u from A...
Quad uFirst(const Vector& t, const Vector& s)
{
    return {{{t.x, t.y, 0}, {t.x + s.x, t.y, 0}, {t.x + s.x, t.y + s.y, 0}, {t.x, t.y + s.y, 0}}};
}

// ...or with B one step along v from A.
Quad vFirst(const Vector& t, const Vector& s)
{
    return {{{t.x, t.y, 0}, {t.x, t.y + s.y, 0}, {t.x + s.x, t.y + s.y, 0}, {t.x + s.x, t.y, 0}}};
}

void drawQuad(Renderer& renderer, const Quad& q, const Color& color)
{
    renderer.triangle(q.corner[0], q.corner[1], q.corner[2], color);
    renderer.triangle(q.corner[0], q.corner[2], q.corner[3], color);
}

void drawQuad(Renderer& renderer, const Quad& q, const Quad& t, const Material& material)
{
    renderer.triangle(q.corner[0], t.corner[0], q.corner[1], t.corner[1], q.corner[2], t.corner[2], material);
    renderer.triangle(q.corner[0], t.corner[0], q.corner[2], t.corner[2], q.corner[3], t.corner[3], material);
}

} // namespace

void Renderer::quadXY(const Vector& position, const Vector& size, const Color& color)
{
    drawQuad(*this, quadXYCorners(position, size), color);
}

void Renderer::quadXY(const Vector& position, const Vector& size, const Vector& texturePosition,
                      const Vector& textureSize, const Material& material)
{
    // Corner B lies one step along y from A, so v has to run along y and u along x.
    drawQuad(*this, quadXYCorners(position, size), vFirst(texturePosition, textureSize), material);
}

void Renderer::quadXZ(const Vector& position, const Vector& size, const Color& color)
{
    drawQuad(*this, quadXZCorners(position, size), color);
}

void Renderer::quadXZ(const Vector& position, const Vector& size, const Vector& texturePosition,
                      const Vector& textureSize, const Material& material)
{
    // Here B lies one step along x from A, so u runs along x and v along z; vFirst would swap the
    // picture's axes.
    drawQuad(*this, quadXZCorners(position, size), uFirst(texturePosition, textureSize), material);
}

void Renderer::quadYZ(const Vector& position, const Vector& size, const Color& color)
{
    drawQuad(*this, quadYZCorners(position, size), color);
}

void Renderer::quadYZ(const Vector& position, const Vector& size, const Vector& texturePosition,
                      const Vector& textureSize, const Material& material)
{
    drawQuad(*this, quadYZCorners(position, size), vFirst(texturePosition, textureSize), material);
}

void Renderer::frame(const Vector& position, const Vector& size, float width, const Color& color)
{
    const Vector& start = position;
    const Vector topLeft(position.x, position.y + size.y, 0);
    const Vector topRight(position.x + size.x, position.y + size.y, 0);
    const Vector bottomRight(position.x + size.x, position.y, 0);
    line(start, topLeft, width, color);
    line(topLeft, topRight, width, color);
    line(topRight, bottomRight, width, color);
    line(bottomRight, start, width, color);
}

std::uint32_t Renderer::copyScreen(std::uint32_t, int, int, int, int)
{
    return 0;
}

// Ignored here: a renderer without an override goes on writing colour after a call with false.
void Renderer::enableColorWrite(bool) {}

std::uint32_t Renderer::storeScreen(std::uint32_t, int, int, int, int)
{
    return 0;
}

void Renderer::restoreScreen(std::uint32_t, int, int) {}

void Renderer::freeScreenStore(std::uint32_t) {}

// This fallback may wipe the colours too, so a caller has to put them back after this call, not
// before it.
void Renderer::clearDepth()
{
    clearBuffers();
}

} // namespace Korvo

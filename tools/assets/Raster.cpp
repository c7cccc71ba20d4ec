/*
 * Implements a grid of colours with clipped drawing, copying and simple transforms. Pure black
 * doubles as the transparent colour: blit skips it, and shade avoids producing it. Rectangles and
 * copied pictures may hang over an edge, since set drops the pixels outside.
 */
#include "Raster.h"

#include <algorithm>

namespace Korvo::Assets {

Raster::Raster(int rasterWidth, int rasterHeight, Color fill)
    : width(rasterWidth), height(rasterHeight), pixels(std::size_t(rasterWidth) * rasterHeight, fill)
{
}

void Raster::set(int x, int y, const Color& color)
{
    if (isInside(x, y)) {
        at(x, y) = color;
    }
}

bool Raster::isTransparent(int x, int y) const
{
    const Color& c = at(x, y);
    return c.r == 0 && c.g == 0 && c.b == 0;
}

void Raster::fill(const Color& color)
{
    std::fill(pixels.begin(), pixels.end(), color);
}

void Raster::fillRect(int x, int y, int w, int h, const Color& color)
{
    for (int yy = y; yy < y + h; yy++) {
        for (int xx = x; xx < x + w; xx++) {
            set(xx, yy, color);
        }
    }
}

void Raster::blit(const Raster& source, int x, int y)
{
    for (int sy = 0; sy < source.height; sy++) {
        for (int sx = 0; sx < source.width; sx++) {
            if (!source.isTransparent(sx, sy)) {
                set(x + sx, y + sy, source.at(sx, sy));
            }
        }
    }
}

// Pixels pushed over an edge are lost, and the uncovered strip keeps the default fill.
Raster Raster::shifted(int dx, int dy) const
{
    Raster result(width, height);
    result.blit(*this, dx, dy);
    return result;
}

Raster Raster::mirrored() const
{
    Raster result(width, height);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            result.at(width - 1 - x, y) = at(x, y);
        }
    }
    return result;
}

Raster Raster::scaled(int factor) const
{
    Raster result(width * factor, height * factor);
    for (int y = 0; y < result.height; y++) {
        for (int x = 0; x < result.width; x++) {
            // Integer division repeats each source pixel: with factor 3, columns 3 to 5 read
            // column 1.
            result.at(x, y) = at(x / factor, y / factor);
        }
    }
    return result;
}

Color mix(const Color& a, const Color& b, float t)
{
    auto channel = [t](std::uint8_t from, std::uint8_t to) {
        // Adding 0.5 rounds to nearest: 10 to 20 at 0.25 is 12.5 and becomes 13. The clamp covers
        // t outside 0 to 1.
        return std::uint8_t(std::clamp(float(from) + (float(to) - float(from)) * t + 0.5f, 0.0f, 255.0f));
    };
    return Color(channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b));
}

Color shade(const Color& color, float factor)
{
    auto channel = [factor](std::uint8_t value) {
        return std::uint8_t(std::clamp(float(value) * factor + 0.5f, 0.0f, 255.0f));
    };
    Color result(channel(color.r), channel(color.g), channel(color.b));
    // A result of pure black would count as a hole, so it gets a trace of blue; a black input
    // turns opaque as well.
    if (result.r == 0 && result.g == 0 && result.b == 0) {
        result.b = 1;
    }
    return result;
}

} // namespace Korvo::Assets

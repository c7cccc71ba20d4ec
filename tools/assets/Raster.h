#pragma once

#include "base/Color.h"

#include <cstdint>
#include <vector>

namespace Korvo::Assets {

// A picture being made by the generator: rows from the top down, pure black
// (0, 0, 0) is the transparent colour key as in every game image.
class Raster
{
public:
    Raster() = default;
    Raster(int rasterWidth, int rasterHeight, Color fill = Color(0, 0, 0));

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    bool isInside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    const Color& at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    Color& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    // Writes only inside the picture, so shapes may be clipped at the edges.
    void set(int x, int y, const Color& color);
    bool isTransparent(int x, int y) const;

    void fill(const Color& color);
    void fillRect(int x, int y, int w, int h, const Color& color);
    // Copies the opaque pixels of source with its top-left corner at (x, y).
    void blit(const Raster& source, int x, int y);

    Raster shifted(int dx, int dy) const;
    Raster mirrored() const;
    // Every pixel becomes a factor × factor square: crisp pixel art that survives
    // the linear filtering some texture folders are loaded with.
    Raster scaled(int factor) const;

    const std::vector<Color>& getPixels() const { return pixels; }

private:
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;
};

// Blends two colours; t = 0 gives a, t = 1 gives b.
Color mix(const Color& a, const Color& b, float t);
// Multiplies red, green and blue by factor and clamps; never returns the colour key.
Color shade(const Color& color, float factor);

} // namespace Korvo::Assets

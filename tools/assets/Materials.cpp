/*
 * Paints 16 by 16 wall tiles from the lines of a recipe file and adds each finished raster to the
 * art library under the recipe's name. The painters work with steps of a five-colour ramp, and
 * tone turns a step into a colour only when a pixel is written. One Noise generator serves the
 * pattern and then its caps, so an added or dropped random draw can change whatever is painted
 * after it for that line.
 */
#include "Materials.h"

#include "Noise.h"
#include "TextSource.h"

#include "base/Format.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Korvo::Assets {

namespace {

// The painters need a multiple of their units: bricks of 8 or 4 by 4, blocks and tiles of 8,
// planks of 4 rows.
const int SIZE = 16;
using Ramp = std::array<Color, 5>;

// Tone: 0 darkest (joints, deep shadow) … 4 highlight.
Color tone(const Ramp& ramp, int index)
{
    // The clamp lets painters overshoot: a brick edge of tone 4 that gains a speckle asks for 5
    // and gets the highlight.
    return ramp[std::size_t(std::clamp(index, 0, 4))];
}

void bricks(Raster& r, const Ramp& ramp, Noise& noise, int brickWidth, int brickHeight)
{
    for (int row = 0; row < SIZE / brickHeight; row++) {
        int offset = (row % 2) * (brickWidth / 2);
        // One extra brick on each side, wrapped by px, closes the row. With width 8 the columns
        // run from -1 to 2, and on odd rows, shifted by 4, column 1 covers pixels 12 to 15 and
        // then 0 to 3. Bricks that land on the same place are painted over whole, so the last one
        // wins.
        for (int column = -1; column < SIZE / brickWidth + 1; column++) {
            int base = 2 + (noise.unit() < 0.3f ? -1 : 0) + (noise.unit() < 0.15f ? 1 : 0);
            for (int y = 0; y < brickHeight; y++) {
                for (int x = 0; x < brickWidth; x++) {
                    int px = ((column * brickWidth + offset + x) % SIZE + SIZE) % SIZE;
                    int py = row * brickHeight + y;
                    int t = base;
                    if (y == brickHeight - 1 || x == brickWidth - 1) {
                        t = 0;
                    } else if (y == 0 || x == 0) {
                        t = base + 1;
                    } else if (y == brickHeight - 2 || x == brickWidth - 2) {
                        t = base - 1;
                    }
                    // Joints are left out so that speckles cannot break them, and no random number
                    // is drawn for them.
                    if (t > 0 && noise.unit() < 0.08f) {
                        t += noise.unit() < 0.5f ? -1 : 1;
                    }
                    r.at(px, py) = tone(ramp, t);
                }
            }
        }
    }
}

void cobble(Raster& r, const Ramp& ramp, std::uint32_t seed)
{
    // Stones are the cells of a tiling Voronoi diagram, lit from the upper left.
    std::vector<std::pair<float, float>> points;
    // One stone centre per cell of a 3 by 3 grid, kept between 0.2 and 0.8 of the cell so that two
    // centres cannot meet. A lattice value of 0.5 in the first cell gives 0.5 * 16 / 3, about 2.67
    // pixels.
    for (int gy = 0; gy < 3; gy++) {
        for (int gx = 0; gx < 3; gx++) {
            points.emplace_back((float(gx) + 0.2f + 0.6f * latticeValue(gx, gy, seed)) * SIZE / 3.0f,
                                (float(gy) + 0.2f + 0.6f * latticeValue(gx, gy, seed + 7)) * SIZE / 3.0f);
        }
    }
    for (int y = 0; y < SIZE; y++) {
        for (int x = 0; x < SIZE; x++) {
            float best = 1e9f;
            float second = 1e9f;
            float dxBest = 0;
            float dyBest = 0;
            std::size_t bestIndex = 0;
            for (std::size_t i = 0; i < points.size(); i++) {
                // Each centre is also tried one tile away in all eight directions, so a stone cut
                // by an edge continues at the opposite one.
                for (int oy = -1; oy <= 1; oy++) {
                    for (int ox = -1; ox <= 1; ox++) {
                        float dx = float(x) + 0.5f - (points[i].first + float(ox * SIZE));
                        float dy = float(y) + 0.5f - (points[i].second + float(oy * SIZE));
                        float d = std::sqrt(dx * dx + dy * dy);
                        if (d < best) {
                            second = best;
                            best = d;
                            dxBest = dx;
                            dyBest = dy;
                            bestIndex = i;
                        } else if (d < second) {
                            second = d;
                        }
                    }
                }
            }
            int t = 2 + (bestIndex % 3 == 0 ? -1 : 0);
            // Between two stones both distances are almost equal, so a small gap means a joint.
            // The next band is the rim: dx and dy point from the centre to the pixel, so a
            // negative sum lies up and to the left and is lit, while the other side is shaded.
            if (second - best < 1.1f) {
                t = 0;
            } else if (second - best < 2.2f) {
                t = (dxBest + dyBest < 0) ? t + 1 : t - 1;
            } else if (dxBest + dyBest < -3.0f) {
                t += 1;
            }
            r.at(x, y) = tone(ramp, t);
        }
    }
}

void blocks(Raster& r, const Ramp& ramp, Noise& noise)
{
    for (int by = 0; by < 2; by++) {
        for (int bx = 0; bx < 2; bx++) {
            int base = 2 - int(noise.unit() < 0.35f);
            int shift = by % 2 == 0 ? 0 : 4;
            for (int y = 0; y < 8; y++) {
                for (int x = 0; x < 8; x++) {
                    int px = (bx * 8 + x + shift) % SIZE;
                    int py = by * 8 + y;
                    int t = base;
                    if (x == 7 || y == 7) {
                        t = 0;
                    } else if (x == 0 || y == 0) {
                        t = base + 2;
                    } else if (x == 1 || y == 1) {
                        t = base + 1;
                    } else if (x == 6 || y == 6) {
                        t = base - 1;
                    }
                    // Full highlights are spared as well as joints: with base 2 the top and left
                    // edges are 4 and stay unbroken, while with base 1 they are 3 and may lose a
                    // step.
                    if (t > 0 && t < 4 && noise.unit() < 0.07f) {
                        t -= 1;
                    }
                    r.at(px, py) = tone(ramp, t);
                }
            }
        }
    }
}

void earth(Raster& r, const Ramp& ramp, Noise& noise, std::uint32_t seed)
{
    for (int y = 0; y < SIZE; y++) {
        for (int x = 0; x < SIZE; x++) {
            // The period must match the scale for the tile to close: 16 / 4 gives 4 lattice cells
            // and 16 / 2 gives 8. The weights add up to 1, which keeps n in the range the
            // thresholds below expect.
            float n = tiledNoise(float(x) / 4.0f, float(y) / 4.0f, 4, seed) * 0.7f +
                      tiledNoise(float(x) / 2.0f, float(y) / 2.0f, 8, seed + 3) * 0.3f;
            r.at(x, y) = tone(ramp, n < 0.3f ? 1 : (n < 0.74f ? 2 : 3));
        }
    }
    // Pebbles: a light top-left pixel over a dark shadow.
    for (int i = 0; i < 3; i++) {
        int x = noise.range(0, SIZE - 1);
        int y = noise.range(0, SIZE - 1);
        r.at(x, y) = tone(ramp, 4);
        r.at((x + 1) % SIZE, y) = tone(ramp, 3);
        r.at(x, (y + 1) % SIZE) = tone(ramp, 0);
        r.at((x + 1) % SIZE, (y + 1) % SIZE) = tone(ramp, 0);
    }
}

void planks(Raster& r, const Ramp& ramp, Noise& noise)
{
    for (int plank = 0; plank < 4; plank++) {
        // The range leaves room to the right: a seam at 13 has its lit edge at 14 and the nail at
        // 15.
        int seam = noise.range(2, 13);
        int base = 2 - (plank % 2);
        for (int y = 0; y < 4; y++) {
            for (int x = 0; x < SIZE; x++) {
                int py = plank * 4 + y;
                int t = base;
                if (y == 3 || x == seam) {
                    t = 0;
                } else if (y == 0 || x == (seam + 1) % SIZE) {
                    t = base + 1;
                } else if (noise.unit() < 0.18f) {
                    t = base - 1;
                }
                r.at(x, py) = tone(ramp, t);
            }
        }
        int nail = (seam + 2) % SIZE;
        r.at(nail, plank * 4 + 1) = tone(ramp, 4);
    }
}

void metal(Raster& r, const Ramp& ramp, Noise& noise)
{
    for (int y = 0; y < SIZE; y++) {
        for (int x = 0; x < SIZE; x++) {
            int t = 2;
            // The dark bottom and right edges are tested first and so own the corners they share
            // with the light edges.
            if (x == SIZE - 1 || y == SIZE - 1) {
                t = 0;
            } else if (x == 0 || y == 0) {
                t = 4;
            } else if (x == 1 || y == 1) {
                t = 3;
            } else if (x == SIZE - 2 || y == SIZE - 2) {
                t = 1;
            } else if ((x + y) % 7 == 0 && noise.unit() < 0.6f) {
                t = 3;
            }
            r.at(x, y) = tone(ramp, t);
        }
    }
    for (int cy : {3, 12}) {
        for (int cx : {3, 12}) {
            r.at(cx, cy) = tone(ramp, 4);
            r.at(cx + 1, cy + 1) = tone(ramp, 0);
            r.at(cx + 1, cy) = tone(ramp, 1);
            r.at(cx, cy + 1) = tone(ramp, 1);
        }
    }
}

void tiles(Raster& r, const Ramp& ramp, Noise& noise)
{
    for (int y = 0; y < SIZE; y++) {
        for (int x = 0; x < SIZE; x++) {
            int lx = x % 8;
            int ly = y % 8;
            int t = ((x / 8 + y / 8) % 2 == 0) ? 2 : 1;
            if (lx == 7 || ly == 7) {
                t = 0;
            } else if (lx == 0 || ly == 0) {
                t += 2;
            } else if (noise.unit() < 0.05f) {
                t += 1;
            }
            r.at(x, y) = tone(ramp, t);
        }
    }
}

void cap(Raster& r, const Ramp& ramp, Noise& noise)
{
    // A cap with a ragged lower edge that hangs two to five rows deep.
    for (int x = 0; x < SIZE; x++) {
        int depth = 2 + noise.range(0, 2) + (x % 5 == 2 ? 1 : 0);
        for (int y = 0; y < depth; y++) {
            int t = y == 0 ? 4 : (y == 1 ? 3 : 2);
            // The lowest row replaces the tone chosen above, so a column of depth 2 runs 4, 1 and
            // then the shadow.
            if (y == depth - 1) {
                t = 1;
            }
            if (y > 0 && y < depth - 1 && noise.unit() < 0.2f) {
                t = 3;
            }
            r.at(x, y) = tone(ramp, t);
        }
        r.at(x, depth) = tone(ramp, 0);
    }
}

// Looks the symbols up in order, so ramp[0] is the darkest. The dot is refused even if the palette
// has an entry for it. The loop relies on fail not returning, as it indexes five symbols without
// another check.
Ramp parseRamp(const TextSource& source, std::size_t line, const std::string& symbols, const Palette& palette)
{
    Ramp ramp;
    if (symbols.size() != 5) {
        source.fail(line, "a ramp is five palette symbols, dark to light");
    }
    for (std::size_t i = 0; i < 5; i++) {
        if (!palette.has(symbols[i]) || symbols[i] == '.') {
            source.fail(line, Format("'{0}' is not a palette colour") << std::string(1, symbols[i]));
        }
        ramp[i] = palette.get(symbols[i]);
    }
    return ramp;
}

} // namespace

void buildMaterials(const std::string& recipePath, const Palette& palette, ArtLibrary& library)
{
    TextSource source(recipePath);
    for (std::size_t i = 0; i < source.lineCount(); i++) {
        std::vector<std::string> w = splitWords(source.line(i));
        if (w.empty()) {
            continue;
        }
        int seed = 0;
        if (w.size() < 4 || !parseInt(w[3], seed)) {
            source.fail(i, "expected: <name> <pattern> <ramp> <seed> [cap <ramp>]");
        }
        Ramp ramp = parseRamp(source, i, w[2], palette);
        // A fresh generator for each line keeps a material unchanged when other recipes are added,
        // removed or moved.
        Noise noise{std::uint32_t(seed)};
        Raster raster(SIZE, SIZE);
        const std::string& pattern = w[1];
        if (pattern == "bricks") {
            bricks(raster, ramp, noise, 8, 4);
        } else if (pattern == "smallbricks") {
            bricks(raster, ramp, noise, 4, 4);
        } else if (pattern == "blocks") {
            blocks(raster, ramp, noise);
        } else if (pattern == "cobble") {
            cobble(raster, ramp, std::uint32_t(seed));
        } else if (pattern == "earth") {
            earth(raster, ramp, noise, std::uint32_t(seed));
        } else if (pattern == "planks") {
            planks(raster, ramp, noise);
        } else if (pattern == "metal") {
            metal(raster, ramp, noise);
        } else if (pattern == "tiles") {
            tiles(raster, ramp, noise);
        } else {
            source.fail(i, Format("unknown pattern {0}") << pattern);
        }
        // Options may repeat, and their order counts: a cap followed by dim is darkened with the
        // wall, while a cap after dim keeps its full colours.
        std::size_t next = 4;
        while (next < w.size()) {
            if (w[next] == "cap" && next + 1 < w.size()) {
                cap(raster, parseRamp(source, i, w[next + 1], palette), noise);
                next += 2;
            } else if (w[next] == "dim" && next + 1 < w.size()) {
                // Darker copies for back walls, so the play field stands out in front.
                float factor = 1;
                if (!parseFloat(w[next + 1], factor)) {
                    source.fail(i, "dim needs a factor");
                }
                for (int y = 0; y < SIZE; y++) {
                    for (int x = 0; x < SIZE; x++) {
                        // shade does not return pure black, which Raster treats as transparent, so
                        // even a factor of 0 leaves the wall solid.
                        raster.at(x, y) = shade(raster.at(x, y), factor);
                    }
                }
                next += 2;
            } else {
                source.fail(i, Format("unknown option {0}") << w[next]);
            }
        }
        library.add(w[0], raster, 4);
    }
}

} // namespace Korvo::Assets

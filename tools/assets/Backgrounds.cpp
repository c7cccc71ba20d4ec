/*
 * Turns a text recipe into layered 320 by 180 pictures and stores them in the art library.
 * buildBackgrounds walks the recipe line by line: a background line closes the picture before it
 * and starts a new one, while other non-empty lines go to a Painter, which draws one layer onto
 * the shared raster over whatever earlier lines left there. Random shapes take their noise seed
 * from the recipe, and soft transitions come from ordered dithering. The returned names, prefixed
 * with "background:", are the library keys.
 */
#include "Backgrounds.h"

#include "Noise.h"
#include "TextSource.h"

#include "base/Format.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace Korvo::Assets {

namespace {

const int WIDTH = 320;
const int HEIGHT = 180;

// 4 × 4 ordered dither: keeps gradients soft without smearing the pixel grid.
const int BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Compares amount with a per-pixel threshold: 0 lights no pixel, 1 lights all sixteen cells of the
// tile, and 0.5 gives 8 > cell + 0.5, which holds for the eight cells 0 to 7. Coordinates must not
// be negative, because they index the table through a remainder.
bool dither(int x, int y, float amount)
{
    return amount * 16.0f > float(BAYER[y % 4][x % 4]) + 0.5f;
}

// Blend towards a colour with a dithered coverage, in a few steps so the
// picture stays in flat pixel-art bands.
void blendPixel(Raster& r, int x, int y, const Color& color, float coverage)
{
    // This test has to come first, since both dither and at below need a position inside the
    // picture.
    if (!r.isInside(x, y) || coverage <= 0) {
        return;
    }
    coverage = std::min(coverage, 1.0f);
    // Coverage is cut into quarters, and the remainder decides by dithering whether a pixel gets
    // one quarter more. For 0.45 the scaled value is 1.8, so the base is 0.25 and the rest 0.8; 13
    // of 16 pixels then blend at 0.5 and the others at 0.25.
    float stepped = std::floor(coverage * 4.0f) / 4.0f;
    float rest = coverage * 4.0f - std::floor(coverage * 4.0f);
    float amount = stepped + (dither(x, y, rest) ? 0.25f : 0.0f);
    r.at(x, y) = mix(r.at(x, y), color, std::min(amount, 1.0f));
}

// Sums octaves of noise along one row, each with half the amplitude and twice the frequency of the
// one before. The seed moves by 17 per octave so that the octaves do not repeat one pattern.
float ridge(float x, std::uint32_t seed, int octaves, bool sharp)
{
    float value = 0;
    float amplitude = 1;
    float frequency = 1.0f / 64.0f;
    float total = 0;
    for (int o = 0; o < octaves; o++) {
        float n = tiledNoise(x * frequency, 0.5f, 64, seed + std::uint32_t(o) * 17);
        if (sharp) {
            // Folds the noise around its middle: 0.5 becomes 1, while 0 and 1 both become 0. That
            // turns smooth waves into creases, which read as pointed peaks.
            n = 1.0f - std::fabs(n * 2.0f - 1.0f);
        }
        value += n * amplitude;
        total += amplitude;
        amplitude *= 0.5f;
        frequency *= 2.0f;
    }
    // Dividing by the summed amplitudes, 1.75 for three octaves, keeps the height scale
    // independent of the number of octaves.
    return value / total;
}

// Draws a single recipe line. It keeps a reference to the source, which must outlive it, and the
// line index so that errors point at the right place.
class Painter
{
public:
    Painter(const TextSource& recipeSource, std::size_t recipeLine) : source(recipeSource), line(recipeLine)
    {
    }

    Color color(const std::string& text) const
    {
        // Checked before the conversion, so stoul meets exactly six hexadecimal digits, which fit
        // the 24 bits split up below.
        if (text.size() != 6 || text.find_first_not_of("0123456789abcdef") != std::string::npos) {
            source.fail(line, Format("'{0}' is not a colour (six lower-case hexadecimal digits)") << text);
        }
        unsigned long v = std::stoul(text, nullptr, 16);
        Color c(std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v));
        // Pure black is raised to (1, 1, 1), so 000000 in a recipe never yields a colour with
        // three zero channels.
        return c.r == 0 && c.g == 0 && c.b == 0 ? Color(1, 1, 1) : c;
    }

    // An index past the end is reported here like a malformed number. Missing colours take another
    // way: w.at throws out_of_range, which buildBackgrounds turns into a message.
    float number(const std::vector<std::string>& w, std::size_t i) const
    {
        float value = 0;
        if (i >= w.size() || !parseFloat(w[i], value)) {
            source.fail(line, "missing or malformed number");
        }
        return value;
    }

    // Expects at least one word, the layer name. Layers are painted in recipe order, so a later
    // one covers an earlier one; sky sets every pixel and therefore belongs first.
    void paint(Raster& r, const std::vector<std::string>& w) const
    {
        const std::string& layer = w[0];
        if (layer == "sky") {
            Color top = color(w.at(1));
            Color middle = color(w.at(2));
            Color bottom = color(w.at(3));
            for (int y = 0; y < HEIGHT; y++) {
                // Dividing by HEIGHT - 1 makes the last row reach exactly 1, the pure bottom
                // colour.
                float t = float(y) / float(HEIGHT - 1);
                for (int x = 0; x < WIDTH; x++) {
                    // 16 bands, dithered where they meet.
                    float band = t * 16.0f;
                    // Row 60 has t = 0.335 and band = 5.36. Its dither row lights two pixels in
                    // four, so half of them use 6/16 and the rest 5/16, and the two bands
                    // interlock.
                    float f =
                        (std::floor(band) + (dither(x, y, band - std::floor(band)) ? 1.0f : 0.0f)) / 16.0f;
                    r.at(x, y) = f < 0.5f ? mix(top, middle, f * 2) : mix(middle, bottom, f * 2 - 1);
                }
            }
        } else if (layer == "sun" || layer == "moon") {
            float cx = number(w, 1);
            float cy = number(w, 2);
            float radius = number(w, 3);
            Color c = color(w.at(4));
            for (int y = 0; y < HEIGHT; y++) {
                for (int x = 0; x < WIDTH; x++) {
                    float d = std::hypot(float(x) - cx, float(y) - cy);
                    if (d <= radius) {
                        r.at(x, y) = c;
                        // The darker spot lies up and to the right of the centre: for radius 20 it
                        // sits 7 pixels right and 4 up, with a radius of 6, well inside the disc.
                        if (layer == "moon" && std::hypot(float(x) - cx - radius * 0.35f,
                                                          float(y) - cy + radius * 0.2f) < radius * 0.3f) {
                            r.at(x, y) = shade(c, 0.85f);
                        }
                    } else if (layer == "sun" && d < radius * 3.0f) {
                        // The glow falls in a straight line from 0.45 at the rim to 0 at three
                        // radii; at two radii it is 0.225. A radius of 0 never gets here, so the
                        // division holds.
                        blendPixel(r, x, y, c, 0.45f * (1.0f - (d - radius) / (radius * 2.0f)));
                    }
                }
            }
        } else if (layer == "stars") {
            Noise noise(std::uint32_t(number(w, 3)));
            Color c = color(w.at(2));
            int count = int(number(w, 1));
            for (int i = 0; i < count; i++) {
                // Position and brightness are drawn from one noise sequence, so reordering these
                // calls changes the picture a given seed produces.
                int x = noise.range(0, WIDTH - 1);
                int y = noise.range(0, HEIGHT * 2 / 3);
                r.at(x, y) = noise.unit() < 0.3f ? c : mix(r.at(x, y), c, 0.5f);
            }
        } else if (layer == "clouds") {
            float base = number(w, 1);
            int count = int(number(w, 2));
            Color c = color(w.at(3));
            Noise noise(std::uint32_t(number(w, 4)));
            for (int i = 0; i < count; i++) {
                float cx = noise.between(0, WIDTH);
                float cy = base + noise.between(-12, 12);
                float length = noise.between(24, 60);
                for (int puff = 0; puff < 5; puff++) {
                    // Five overlapping ellipses are spread around the centre: a length of 50 puts
                    // them at -20, -10, 0, 10 and 20. The middle one is larger, which gives the
                    // cloud its hump.
                    float px = cx + (float(puff) - 2.0f) * length / 5.0f;
                    float pr = noise.between(5, 10) * (puff == 2 ? 1.4f : 1.0f);
                    for (int y = int(cy - pr); y <= int(cy + pr); y++) {
                        for (int x = int(px - pr * 1.6f); x <= int(px + pr * 1.6f); x++) {
                            float dx = (float(x) - px) / 1.6f;
                            float dy = float(y) - cy;
                            // The second condition cuts the ellipse off half a radius below its
                            // centre, so clouds get a flat underside.
                            if (dx * dx + dy * dy < pr * pr && float(y) < cy + pr * 0.5f) {
                                // Puffs that cross the left or right edge continue on the other
                                // side. Adding WIDTH first keeps the remainder from being
                                // negative; rows outside the picture are dropped by blendPixel
                                // instead.
                                int wx = (x + WIDTH) % WIDTH;
                                blendPixel(r, wx, y, float(y) < cy - pr * 0.3f ? c : shade(c, 0.9f), 0.75f);
                            }
                        }
                    }
                }
            }
        } else if (layer == "hills" || layer == "mountains") {
            float base = number(w, 1);
            float amplitude = number(w, 2);
            Color c = color(w.at(3));
            std::uint32_t seed = std::uint32_t(number(w, 4));
            bool sharp = layer == "mountains";
            for (int x = 0; x < WIDTH; x++) {
                // The ridge is a height above base, so it is subtracted: y grows downwards.
                float top = base - amplitude * ridge(float(x), seed, sharp ? 5 : 3, sharp);
                for (int y = std::max(0, int(top)); y < HEIGHT; y++) {
                    // The rim catches the light; snow on the highest peaks.
                    // The rim catches a little light; the highest peaks a little snow.
                    bool rim = y == int(top);
                    r.at(x, y) = rim ? mix(c, Color(255, 255, 255), 0.08f) : c;
                    // With base 120 and amplitude 50 this picks columns whose top lies above row
                    // 80. It replaces the rim and the row or two under it, so it must come after
                    // the rim is set.
                    if (sharp && top < base - amplitude * 0.8f && float(y) < top + 2) {
                        r.at(x, y) = mix(c, Color(235, 240, 250), 0.25f);
                    }
                }
            }
        } else if (layer == "trees") {
            float base = number(w, 1);
            float height = number(w, 2);
            Color c = color(w.at(3));
            Noise noise(std::uint32_t(number(w, 4)));
            // The tree line is collected as one height per column before painting, so overlapping
            // trees merge into a single outline. HEIGHT means no tree, and such a column is left
            // untouched.
            std::vector<float> top(WIDTH, float(HEIGHT));
            // Starting and ending 8 pixels outside lets trees be cut by the picture edges instead
            // of stopping short of them.
            for (int x = -8; x < WIDTH + 8; x += noise.range(4, 9)) {
                float h = height * noise.between(0.6f, 1.0f);
                float halfWidth = h * 0.32f;
                for (int dx = -int(halfWidth); dx <= int(halfWidth); dx++) {
                    int px = x + dx;
                    if (px >= 0 && px < WIDTH) {
                        // A tree is a triangle with its tip at base - h: for h = 20 the half width
                        // is 6.4, and the column 6 pixels out starts 18.75 rows below the tip.
                        float edge = base - h + std::fabs(float(dx)) / halfWidth * h;
                        top[std::size_t(px)] = std::min(top[std::size_t(px)], edge);
                    }
                }
            }
            for (int x = 0; x < WIDTH; x++) {
                for (int y = std::max(0, int(top[std::size_t(x)])); y < HEIGHT; y++) {
                    r.at(x, y) = c;
                }
            }
        } else if (layer == "mist") {
            float y0 = number(w, 1);
            float h = number(w, 2);
            Color c = color(w.at(3));
            float strength = number(w, 4);
            for (int y = std::max(0, int(y0)); y < std::min(HEIGHT, int(y0 + h)); y++) {
                // Strength rises from 0 at the upper edge to full in the middle and falls again:
                // with y0 = 100 and h = 40, row 110 gets half and row 120 all of it.
                float t = 1.0f - std::fabs((float(y) - y0) / h * 2.0f - 1.0f);
                for (int x = 0; x < WIDTH; x++) {
                    blendPixel(r, x, y, c, strength * t);
                }
            }
        } else if (layer == "teeth") {
            // Stalactites from the top edge and stalagmites from the bottom.
            float length = number(w, 1);
            Color c = color(w.at(2));
            Noise noise(std::uint32_t(number(w, 3)));
            // Any word other than "top" means the bottom edge; leaving it out is an error through
            // at.
            bool fromTop = w.at(4) == "top";
            for (int x = 0; x < WIDTH;) {
                int halfWidth = noise.range(3, 9);
                float h = length * noise.between(0.3f, 1.0f);
                for (int dx = -halfWidth; dx <= halfWidth; dx++) {
                    int px = x + dx;
                    // Using halfWidth + 1 leaves the outermost columns some length: with half
                    // width 4 and h = 30 the centre reaches 30 and the sides about 6.
                    float reach = h * (1.0f - std::fabs(float(dx)) / float(halfWidth + 1));
                    for (int d = 0; d < int(reach); d++) {
                        // The first tooth is centred on column 0, so px starts negative; this is
                        // why set is used here and not at.
                        r.set(px, fromTop ? d : HEIGHT - 1 - d,
                              dx < 0 ? mix(c, Color(255, 255, 255), 0.06f) : c);
                    }
                }
                x += halfWidth + noise.range(2, 10);
            }
        } else if (layer == "panels") {
            int spacing = int(number(w, 1));
            Color lineColor = color(w.at(2));
            Color light = color(w.at(3));
            for (int y = 0; y < HEIGHT; y++) {
                for (int x = 0; x < WIDTH; x++) {
                    // Lines are tested before highlights, so a highlight never breaks a crossing
                    // line. A spacing of 32 gives lines at 0, 32, 64 and highlights at 1, 33, 65.
                    if (x % spacing == 0 || y % spacing == 0) {
                        r.at(x, y) = lineColor;
                    } else if (x % spacing == 1 || y % spacing == 1) {
                        r.at(x, y) = mix(r.at(x, y), light, 0.3f);
                    }
                }
            }
        } else if (layer == "lights") {
            int count = int(number(w, 1));
            Color c = color(w.at(2));
            Noise noise(std::uint32_t(number(w, 3)));
            for (int i = 0; i < count; i++) {
                int x = noise.range(2, WIDTH - 3);
                int y = noise.range(2, HEIGHT - 3);
                r.fillRect(x, y, 2, 1, c);
            }
        } else {
            source.fail(line, Format("unknown layer {0}") << layer);
        }
    }

private:
    const TextSource& source;
    std::size_t line;
};

} // namespace

std::set<std::string> buildBackgrounds(const std::string& recipePath, ArtLibrary& library)
{
    TextSource source(recipePath);
    std::set<std::string> names;
    Raster current;
    std::string name;
    // Stores the picture in progress, if there is one. The scale of 4 goes along with it, so the
    // picture is written out as 1280 by 720.
    auto finish = [&]() {
        if (!name.empty()) {
            library.add("background:" + name, current, 4);
            names.insert(name);
        }
    };
    for (std::size_t i = 0; i < source.lineCount(); i++) {
        std::vector<std::string> w = splitWords(source.line(i));
        if (w.empty()) {
            continue;
        }
        if (w[0] == "background" && w.size() == 2) {
            // Must run before name changes. It also records the old name, so the duplicate check
            // below catches the same name on two successive background lines.
            finish();
            name = w[1];
            // Five characters is the least that leaves something in front of ".tga"; the length
            // test also guards the substr after it.
            if (name.size() < 5 || name.substr(name.size() - 4) != ".tga" || names.count(name)) {
                source.fail(i, "a background is named once, with the extension .tga");
            }
            current = Raster(WIDTH, HEIGHT, Color(40, 40, 60));
        } else if (name.empty()) {
            source.fail(i, "layers belong to a background; start with: background <name>.tga");
        } else {
            try {
                Painter(source, i).paint(current, w);
            } catch (const std::out_of_range&) {
                source.fail(i, "too few values for this layer");
            }
        }
    }
    // No background line follows the last picture, so it would be lost without this call.
    finish();
    return names;
}

} // namespace Korvo::Assets

/*
 * Draws 16 by 16 animation frames of water surfaces, falls and splashes from the lines of a
 * recipe. buildWater checks each line, then calls a frame function once per frame number and hands
 * the pictures to the library under numbered names. Each frame is computed afresh, with no state
 * carried over from the one before, so the seed must stay the same through an animation for its
 * random details to match.
 */
#include "WaterArt.h"

#include "Noise.h"
#include "TextSource.h"

#include "base/Format.h"

#include <cmath>

namespace Korvo::Assets {

namespace {

const int SIZE = 16;
const float PI = 3.14159265f;

// "102030" becomes Color(16, 32, 48). The digit check comes first so that std::stoul cannot throw,
// and color is untouched on failure.
bool hexColor(const std::string& text, Color& color)
{
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdef") != std::string::npos) {
        return false;
    }
    unsigned long v = std::stoul(text, nullptr, 16);
    color = Color(std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v));
    return true;
}

struct WaterColors
{
    Color dark;
    Color base;
    Color light;
    Color foam;
};

Raster waterFrame(const WaterColors& c, int frame, int frames, std::uint32_t seed)
{
    // Short bright ripples on every fourth row and dark troughs between them,
    // drifting sideways from frame to frame; both repeat after one block.
    Raster r(SIZE, SIZE);
    float phase = float(frame) / float(frames);
    for (int y = 0; y < SIZE; y++) {
        for (int x = 0; x < SIZE; x++) {
            float row = float(y / 4) * 0.37f;
            // The wave is 8 pixels long, so two fit the block and its sides join; phase runs
            // through one full cycle over the frames, so the last leads back to the first.
            float wave = std::sin(2 * PI * (float(x) / 8.0f + phase + row));
            float jitter = (latticeValue(x, y, seed) - 0.5f) * 0.25f;
            Color color = c.base;
            if (y % 4 == 1 && wave + jitter > 0.45f) {
                color = c.light;
            } else if (y % 4 == 3 && wave + jitter < -0.55f) {
                color = c.dark;
            }
            r.at(x, y) = color;
        }
    }
    return r;
}

Raster fallFrame(const WaterColors& c, int frame, int frames, std::uint32_t seed)
{
    Raster r(SIZE, SIZE);
    for (int x = 0; x < SIZE; x++) {
        int phase = int(latticeValue(x, 0, seed) * 16);
        int length = 9 + int(latticeValue(x, 1, seed) * 5);
        for (int y = 0; y < SIZE; y++) {
            // Position within the column's strand, which moves down as frame grows; with 8 frames
            // each step is 2 rows. C++ remainders can be negative, hence the second one: y 0,
            // frame 7 and phase 3 give -11, then 5.
            int s = ((y - frame * SIZE / frames + phase) % SIZE + SIZE) % SIZE;
            if (s < length) {
                // For length 10, positions 0 and 1 are foam, 2 to 4 light and 5 to 9 base; every
                // third column stays light to its end.
                r.at(x, y) = s < 2 ? c.foam : (s < length / 2 || x % 3 == 0 ? c.light : c.base);
            } else if (x % 2 == 0) {
                // Odd columns keep the black fill in the gap, which is the transparent colour key.
                r.at(x, y) = c.dark;
            }
        }
    }
    return r;
}

Raster splashFrame(int frame, const Color& key, const Color& foam, std::uint32_t seed)
{
    // Drops thrown up and out from the middle of the bottom edge, falling back.
    Raster r(SIZE, SIZE);
    // Seeding alike for each frame gives the same 22 drops, so only t moves them. Both draws must
    // come before the test that skips a drop, or the later drops would change.
    Noise noise(seed);
    float t = float(frame + 1) * 0.42f;
    for (int i = 0; i < 22; i++) {
        float vx = noise.between(-3.2f, 3.2f);
        float vy = noise.between(4.5f, 9.5f);
        float x = 7.5f + vx * t;
        // Rows count downwards, so the height is subtracted: vy 6 at frame 1 (t 0.84) rises about
        // 3.9 and lands in row 11.
        float y = 15.5f - (vy * t - 1.6f * t * t);
        if (y < 16.0f) {
            bool bright = i % 4 == 0;
            r.set(int(x), int(y), bright ? foam : key);
            if (frame < 5 && i % 2 == 0) {
                r.set(int(x), int(y) + 1, key);
            }
        }
    }
    // Rings spreading on the surface, so even the last frames show the water.
    int ring = 2 + frame;
    for (int x = 8 - ring; x <= 7 + ring; x++) {
        if ((x + frame) % 3 != 0) {
            r.set(x, 15, key);
        }
    }
    // The crown of the splash where the body broke the surface.
    int crown = frame < 6 ? 5 - frame : 0;
    for (int x = 3; x < 13; x++) {
        // At frame 0 columns 6 to 10 are 5 pixels high and the outer ones 4; from frame 5 on
        // nothing is drawn.
        int h = crown - std::abs(x - 8) / 3;
        for (int y = 0; y < h; y++) {
            r.set(x, 15 - y, (y == h - 1 && x % 2) ? foam : key);
        }
    }
    return r;
}

} // namespace

void buildWater(const std::string& recipePath, ArtLibrary& library)
{
    TextSource source(recipePath);
    for (std::size_t i = 0; i < source.lineCount(); i++) {
        std::vector<std::string> w = splitWords(source.line(i));
        if (w.empty()) {
            continue;
        }
        int frames = 0;
        int seed = 0;
        if (w[0] == "water" && w.size() == 8 && parseInt(w[6], frames) && parseInt(w[7], seed) &&
            frames > 0) {
            WaterColors colors;
            if (!hexColor(w[2], colors.dark) || !hexColor(w[3], colors.base) ||
                !hexColor(w[4], colors.light) || !hexColor(w[5], colors.foam)) {
                source.fail(i, "colours are six lower-case hexadecimal digits");
            }
            for (int f = 0; f < frames; f++) {
                library.add(Format("{0}Water{1}") << w[1] << f,
                            waterFrame(colors, f, frames, std::uint32_t(seed)), 4);
                library.add(Format("{0}Fall{1}") << w[1] << f,
                            fallFrame(colors, f, frames, std::uint32_t(seed)), 4);
            }
        } else if (w[0] == "splash" && w.size() == 5 && parseInt(w[1], frames) && parseInt(w[4], seed)) {
            Color key;
            Color foam;
            if (!hexColor(w[2], key) || !hexColor(w[3], foam)) {
                source.fail(i, "colours are six lower-case hexadecimal digits");
            }
            ArtLibrary::Output output{"textures/water", {}, source.getPath()};
            for (int f = 0; f < frames; f++) {
                std::string name = Format("splash{0}") << f;
                library.add(name, splashFrame(f, key, foam, std::uint32_t(seed)), 4);
                output.names.push_back(name);
            }
            library.addOutput(output);
        } else {
            source.fail(i, "expected: water <kind> <dark> <base> <light> <foam> <frames> <seed>, or "
                           "splash <frames> <colour> <foam> <seed>");
        }
    }
}

} // namespace Korvo::Assets

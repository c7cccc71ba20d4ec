#pragma once

#include "base/Color.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Korvo {

// The colours of a fighter's nine body parts, by index.
class PlayerSkinColors
{
public:
    static constexpr std::size_t PARTS = 9;
    // Nine colours fit in a few hundred bytes; a larger skin.json is refused unread.
    static constexpr std::uint64_t MAX_FILE_SIZE = 64 * 1024;

    // The template pictures mark each part with one of these, index for index.
    static const std::array<Color, PARTS> MARKERS;
    // The part names as keys of skin.json.
    static const std::array<const char*, PARTS> KEYS;

    // Every part black.
    PlayerSkinColors();
    // Every part the given colour.
    explicit PlayerSkinColors(const Color& color);

    // A hair and face colour from the tables, body, hands, trousers and shoes at random.
    PlayerSkinColors& makeRandom();
    // The same choice made from the name alone: a person without a profile
    // looks the same in every match and every run.
    PlayerSkinColors& makeFromName(const std::string& name);

    // Reads the nine colours from root + fileName. A missing key, a value that
    // is no string or a colour that is not six digits 0-9 and a-f is an error
    // naming the file; the colours stay as they were then.
    void load(const std::string& root, const std::string& fileName);

    Color& operator[](std::size_t part) { return colors[part]; }
    const Color& operator[](std::size_t part) const { return colors[part]; }

    bool operator==(const PlayerSkinColors& other) const { return colors == other.colors; }
    bool operator!=(const PlayerSkinColors& other) const { return !(*this == other); }

private:
    PlayerSkinColors& dress(std::size_t hair, std::size_t face, const Color& body, const Color& trousers,
                            const Color& shoes);

    static const std::array<Color, 6> hairColors;
    static const std::array<Color, 3> faceColors;

    std::array<Color, PARTS> colors;
};

} // namespace Korvo

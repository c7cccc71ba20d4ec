#include "people/PlayerSkinColors.h"

#include "base/DataFile.h"
#include "base/Exception.h"
#include "base/File.h"
#include "base/Format.h"
#include "base/math/Math.h"

namespace Korvo {

const std::array<Color, PlayerSkinColors::PARTS> PlayerSkinColors::MARKERS = {
    Color(255, 255, 0), Color(222, 218, 0), Color(0, 0, 172),   Color(0, 0, 255),     Color(0, 182, 0),
    Color(0, 255, 0),   Color(139, 0, 0),   Color(180, 182, 0), Color(255, 145, 172),
};

const std::array<const char*, PlayerSkinColors::PARTS> PlayerSkinColors::KEYS = {
    "hairTop", "hairBottom", "bodyOuter", "bodyInner", "handOuter", "handInner", "trousers", "shoes", "face",
};

const std::array<Color, 6> PlayerSkinColors::hairColors = {
    Color(255, 255, 0), Color(106, 72, 0), Color(51, 0, 0),
    Color(240, 0, 0),   Color(0, 187, 0),  Color(106, 72, 80),
};

const std::array<Color, 3> PlayerSkinColors::faceColors = {
    Color(255, 145, 172),
    Color(255, 216, 116),
    Color(153, 0, 0),
};

namespace {

bool isColorDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Colour strings are read by fixed positions, so anything but exactly six
// lower-case digits would silently become some other colour: upper case, a
// seventh and eighth digit meant as alpha, a stray space.
Color parseColor(const std::string& text, const char* key)
{
    bool valid = text.size() == 6;
    for (char c : text) {
        valid = valid && isColorDigit(c);
    }
    if (!valid) {
        KORVO_THROW(DataException, Format("Invalid color \"{0}\" for {1}: expected six hexadecimal digits "
                                          "0-9 and a-f")
                                       << Format::clip(text) << key);
    }
    return Color().fromString(text);
}

} // namespace

PlayerSkinColors::PlayerSkinColors()
{
    colors.fill(Color::BLACK);
}

PlayerSkinColors::PlayerSkinColors(const Color& color)
{
    colors.fill(color);
}

PlayerSkinColors& PlayerSkinColors::makeRandom()
{
    const int hair = Math::random(static_cast<int>(hairColors.size()));
    const int face = Math::random(static_cast<int>(faceColors.size()));
    const Color body = Color::random();
    const Color trousers = Color::random();
    const Color shoes = Color::random();
    return dress(std::size_t(hair), std::size_t(face), body, trousers, shoes);
}

PlayerSkinColors& PlayerSkinColors::makeFromName(const std::string& name)
{
    // FNV-1a: its value is fixed by its definition, unlike std::hash's, so a
    // name wears the same colours in every build and on every machine.
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : name) {
        hash = (hash ^ std::uint8_t(c)) * 1099511628211u;
    }
    // Spread over further words with splitmix64 steps: each choice below gets
    // bits of its own, all depending on every byte of the name.
    const auto next = [&hash] {
        hash += 0x9e3779b97f4a7c15u;
        std::uint64_t z = hash;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    };
    const auto color = [](std::uint64_t bits) {
        return Color(std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16), 255);
    };
    const std::uint64_t choice = next();
    const Color body = color(next());
    const Color trousers = color(next());
    const Color shoes = color(next());
    return dress(std::size_t(choice % hairColors.size()), std::size_t((choice >> 32) % faceColors.size()),
                 body, trousers, shoes);
}

PlayerSkinColors& PlayerSkinColors::dress(std::size_t hair, std::size_t face, const Color& body,
                                          const Color& trousers, const Color& shoes)
{
    colors[0] = hairColors[hair];
    colors[1] = colors[0].scale(0.5f);
    colors[3] = body;
    colors[5] = body;
    colors[2] = body.scale(0.5f);
    colors[4] = body.scale(0.5f);
    colors[6] = trousers;
    colors[7] = shoes;
    colors[8] = faceColors[face];
    return *this;
}

void PlayerSkinColors::load(const std::string& root, const std::string& fileName)
{
    std::array<Color, PARTS> loaded;
    DataFile::parse(
        File::inside(root, fileName),
        [&](const Json::Value& skin) {
            for (std::size_t part = 0; part < PARTS; ++part) {
                loaded[part] = parseColor(skin.get(KEYS[part]).asString(), KEYS[part]);
            }
        },
        MAX_FILE_SIZE);
    colors = loaded;
}

} // namespace Korvo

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

    colors[0] = hairColors[static_cast<std::size_t>(hair)];
    colors[1] = colors[0].scale(0.5f);
    colors[3] = body;
    colors[5] = body;
    colors[2] = body.scale(0.5f);
    colors[4] = body.scale(0.5f);
    colors[6] = Color::random();
    colors[7] = Color::random();
    colors[8] = faceColors[static_cast<std::size_t>(face)];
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

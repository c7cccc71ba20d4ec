/*
 * Builds colours from hexadecimal text, by scaling or from random draws. Parsing overwrites the
 * object it is called on, while the other two return a new colour. The file-local helpers each
 * produce one channel value.
 */
#include "base/Color.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "base/math/Math.h"

namespace Korvo {

// The constexpr constructor makes these constant-initialised, so static initialisers elsewhere can
// already use them.
const Color Color::BLACK(0, 0, 0);
const Color Color::WHITE(255, 255, 255);
const Color Color::RED(255, 0, 0);
const Color Color::GREEN(0, 255, 0);
const Color Color::BLUE(0, 0, 255);
const Color Color::CYAN(0, 255, 255);
const Color Color::MAGENTA(255, 0, 255);
const Color Color::YELLOW(255, 255, 0);

namespace {

// Characters below 'a' count from '0', everything else from 'a' + 10; so upper
// case is not hexadecimal here, exactly as the data files have always been read.
int digitValue(char c)
{
    return c < 'a' ? c - '0' : c - 'a' + 10;
}

// The first digit is the high one: "1f" gives 1 * 16 + 15 = 31.
std::uint8_t pairValue(const std::string& text, std::size_t at)
{
    return static_cast<std::uint8_t>(digitValue(text[at]) * 16 + digitValue(text[at + 1]));
}

std::uint8_t scaleChannel(std::uint8_t channel, float factor)
{
    const float value = channel * factor;
    // Written as a negation so that NaN also ends here, not in the cast below.
    if (!(value > 0.0f)) {
        return 0;
    }
    return value >= 255.0f ? 255 : static_cast<std::uint8_t>(value);
}

} // namespace

Color& Color::fromString(const std::string& text)
{
    // Checked before any channel is assigned, so a short text leaves the colour unchanged;
    // characters after the sixth are ignored.
    if (text.size() < 6) {
        KORVO_THROW(DataException, Format("Invalid color \"{0}\": expected six hexadecimal digits")
                                       << Format::clip(text));
    }
    r = pairValue(text, 0);
    g = pairValue(text, 2);
    b = pairValue(text, 4);
    a = 255;
    return *this;
}

Color Color::scale(float factor) const
{
    return Color(scaleChannel(r, factor), scaleChannel(g, factor), scaleChannel(b, factor), a);
}

Color Color::random()
{
    Color color;
    // Separate statements fix the draw order as blue, green, red; constructor arguments would
    // leave it unspecified.
    color.b = static_cast<std::uint8_t>(Math::random(0, 255));
    color.g = static_cast<std::uint8_t>(Math::random(0, 255));
    color.r = static_cast<std::uint8_t>(Math::random(0, 255));
    color.a = 255;
    return color;
}

} // namespace Korvo

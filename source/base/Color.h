#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Korvo {

// An RGBA colour with 8 bits per channel; alpha 255 is opaque.
struct Color
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color() = default;
    constexpr Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    // Reads "rrggbb" (lower-case hexadecimal) into this colour with alpha 255
    // and returns it. A text shorter than six characters is a DataException.
    Color& fromString(const std::string& text);

    // Red, green and blue multiplied by factor (truncated, kept within 0..255); alpha kept.
    Color scale(float factor) const;

    // Random red, green and blue from the program's random source, alpha 255.
    static Color random();

    bool operator==(const Color& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const Color& other) const { return !(*this == other); }

    static const Color BLACK;
    static const Color WHITE;
    static const Color RED;
    static const Color GREEN;
    static const Color BLUE;
    static const Color CYAN;
    static const Color MAGENTA;
    static const Color YELLOW;
};

struct ColorHash
{
    std::size_t operator()(const Color& color) const
    {
        return (std::size_t(color.r) << 24) | (std::size_t(color.g) << 16) | (std::size_t(color.b) << 8) |
               std::size_t(color.a);
    }
};

} // namespace Korvo

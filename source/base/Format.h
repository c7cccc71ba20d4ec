#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace Korvo {

// Builds a message from a text with numbered placeholders: "{0}", "{0,5}"
// (padded to width 5, right-aligned; negative widths left-align) and "{0,5|0}"
// (padded with '0'). Values are fed in order with <<.
class Format
{
public:
    explicit Format(const std::string& format) : paramCount(0), text(format) {}
    explicit Format(const char* format) : paramCount(0), text(format) {}

    Format& operator<<(const std::string& value);
    Format& operator<<(const char* value);
    Format& operator<<(char* value) { return *this << static_cast<const char*>(value); }

    template <typename T, typename = std::enable_if_t<std::is_arithmetic<T>::value>>
    Format& operator<<(T value)
    {
        return *this << std::to_string(value);
    }

    // What a message quotes of a value read from outside (a file, a name, a
    // typed line): the value itself when it is short, otherwise its first
    // CLIP_LENGTH characters and "…", cut between whole UTF-8 characters.
    static constexpr std::size_t CLIP_LENGTH = 40;
    static std::string clip(const std::string& value, std::size_t length = CLIP_LENGTH);

    operator std::string() const { return text; }
    const std::string& str() const { return text; }

private:
    struct Placeholder
    {
        std::size_t position = 0;
        std::size_t length = 0;
        bool aligned = false;
        int width = 0;
        char fill = ' ';
    };

    std::uint64_t paramCount;
    std::string text;
};

inline std::string operator+(const std::string& left, const Format& right)
{
    return left + right.str();
}

inline std::string operator+(const Format& left, const std::string& right)
{
    return left.str() + right;
}

} // namespace Korvo

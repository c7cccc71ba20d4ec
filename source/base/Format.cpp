#include "base/Format.h"

#include "base/Exception.h"

#include <vector>

namespace Korvo {

std::string Format::clip(const std::string& value, std::size_t length)
{
    // Counts characters, not bytes: a continuation byte (10xxxxxx) belongs to
    // the character before it.
    std::size_t characters = 0;
    for (std::size_t at = 0; at < value.size(); ++at) {
        if ((static_cast<unsigned char>(value[at]) & 0xC0) != 0x80 && characters++ == length) {
            return value.substr(0, at) + "\xE2\x80\xA6";
        }
    }
    return value;
}

Format& Format::operator<<(const char* value)
{
    return *this << std::string(value);
}

// Every insertion searches the whole current text, so text brought in by an
// earlier value takes part in later insertions. Text inserted for the value
// being fed right now is marked and skipped, so a value that contains its own
// placeholder ("{0}" fed "{0}") cannot make the replacement go on forever:
// each replacement consumes one unmarked opening brace.
Format& Format::operator<<(const std::string& value)
{
    const std::string prefix = "{" + std::to_string(paramCount);
    std::vector<bool> inserted(text.size(), false);

    auto findUnmarked = [&](const std::string& needle) {
        std::size_t pos = text.find(needle);
        while (pos != std::string::npos && inserted[pos]) {
            pos = text.find(needle, pos + 1);
        }
        return pos;
    };

    for (;;) {
        Placeholder placeholder;
        std::size_t pos = findUnmarked(prefix + "}");
        if (pos != std::string::npos) {
            placeholder.position = pos;
            placeholder.length = prefix.size() + 1;
        } else {
            pos = findUnmarked(prefix + ",");
            if (pos == std::string::npos) {
                break;
            }
            const std::size_t comma = pos + prefix.size();
            const std::size_t close = comma + 1 < text.size() ? text.find('}', comma) : std::string::npos;
            if (close == std::string::npos) {
                KORVO_THROW(FormatException, "Unclosed parameter placeholder in: " + text);
            }
            placeholder.position = pos;
            placeholder.length = close - pos + 1;
            placeholder.aligned = true;

            const std::string spec = text.substr(comma + 1, close - comma - 1);
            std::string widthText = spec;
            const std::size_t bar = spec.find('|');
            if (bar != std::string::npos && spec.size() >= 2 && bar == spec.size() - 2) {
                placeholder.fill = spec.back();
                widthText = spec.substr(0, bar);
            }
            placeholder.width = std::stoi(widthText);
        }

        std::string replacement = value;
        if (placeholder.aligned) {
            const long long width = placeholder.width < 0 ? -static_cast<long long>(placeholder.width)
                                                          : static_cast<long long>(placeholder.width);
            if (static_cast<long long>(value.size()) < width) {
                const std::string padding(static_cast<std::size_t>(width) - value.size(), placeholder.fill);
                replacement = placeholder.width > 0 ? padding + value : value + padding;
            }
        }

        text.replace(placeholder.position, placeholder.length, replacement);
        inserted.erase(inserted.begin() + static_cast<std::ptrdiff_t>(placeholder.position),
                       inserted.begin() +
                           static_cast<std::ptrdiff_t>(placeholder.position + placeholder.length));
        inserted.insert(inserted.begin() + static_cast<std::ptrdiff_t>(placeholder.position),
                        replacement.size(), true);
    }

    ++paramCount;
    return *this;
}

} // namespace Korvo

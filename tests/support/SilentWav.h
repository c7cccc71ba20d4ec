/*
 * Builds a silent WAV in memory, header and zero samples, and can write it to a path.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace Korvo::Testing {

// The bytes of a silent mono 16-bit PCM WAV file at 22050 Hz.
inline std::string silentWav(double seconds = 0.005)
{
    const std::uint32_t rate = 22050;
    // Truncating before doubling keeps whole two-byte samples: 0.005 s gives 110.25, so 110
    // samples, 220 bytes.
    const std::uint32_t dataSize = static_cast<std::uint32_t>(rate * seconds) * 2;
    auto bytes = [](std::uint32_t value, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            // Lowest byte first, as RIFF requires.
            text += static_cast<char>((value >> (8 * i)) & 0xff);
        }
        return text;
    };
    // 36 counts the header bytes after this size field.
    return "RIFF" + bytes(36 + dataSize, 4) + "WAVEfmt " + bytes(16, 4) + bytes(1, 2) /* PCM */ +
           bytes(1, 2) /* mono */ + bytes(rate, 4) + bytes(rate * 2, 4) + bytes(2, 2) + bytes(16, 2) +
           "data" + bytes(dataSize, 4) + std::string(dataSize, '\0');
}

inline void writeSilentWav(const std::string& path, double seconds = 0.1)
{
    std::ofstream(path, std::ios::binary) << silentWav(seconds);
}

} // namespace Korvo::Testing

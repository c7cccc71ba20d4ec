/*
 * Encodes float samples as a RIFF WAVE file, built in memory low byte first and then written in
 * one go.
 */
#include "WavFile.h"

#include "ImageFiles.h"
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Korvo::Assets {

void writeWav(const std::string& path, const std::vector<float>& samples)
{
    std::vector<std::uint8_t> out;
    auto text = [&out](const char* s) { out.insert(out.end(), s, s + 4); };
    auto u16 = [&out](std::uint32_t v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    };
    auto u32 = [&u16](std::uint32_t v) {
        u16(v & 0xffff);
        u16(v >> 16);
    };
    std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    text("RIFF");
    // The RIFF size leaves out the first 8 bytes: it counts 4 for WAVE, 24 for the format chunk
    // and 8 for the data header.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(SAMPLE_RATE);
    u32(SAMPLE_RATE * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    for (float s : samples) {
        // Clamping first keeps the rounded value within 16 bits: 2.0 becomes 32767 and -1.0
        // becomes -32767.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        u16(std::uint32_t(std::uint16_t(std::int16_t(v))));
    }
    writeBinaryFile(path, out);
}

} // namespace Korvo::Assets

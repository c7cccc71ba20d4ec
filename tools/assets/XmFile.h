#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Korvo::Assets {

// A FastTracker 2 extended module (.xm), the tracker format the game's mixer
// plays for music: patterns of notes, an order list, sampled instruments.
struct XmSample
{
    std::string name;
    std::vector<std::int16_t> data;
    bool loop = false;
    std::uint32_t loopStart = 0;
    std::uint32_t loopLength = 0;
    int volume = 64;
    int finetune = 0;
    int panning = 128;
    int relativeNote = 0;
};

struct XmInstrument
{
    std::string name;
    XmSample sample;
    // (tick, volume 0-64) points; empty for no envelope.
    std::vector<std::pair<int, int>> volumeEnvelope;
    int sustainPoint = -1;
    int fadeout = 0;
    int vibratoDepth = 0;
    int vibratoRate = 0;
};

struct XmCell
{
    static const std::uint8_t KEY_OFF = 97;
    // 1 = C-0 … 96 = B-7, KEY_OFF releases; 0 is an empty cell.
    std::uint8_t note = 0;
    std::uint8_t instrument = 0;
    // 0x10 + volume (0-64) sets the volume; 0 leaves it.
    std::uint8_t volume = 0;
    std::uint8_t effect = 0;
    std::uint8_t parameter = 0;
};

struct XmPattern
{
    int rows = 64;
    std::vector<XmCell> cells; // rows × channels, row by row
};

struct XmModule
{
    std::string name;
    int channels = 4;
    int speed = 6;
    int bpm = 125;
    std::vector<int> orders;
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;
};

std::vector<std::uint8_t> encodeXm(const XmModule& module);

} // namespace Korvo::Assets

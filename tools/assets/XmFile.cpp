/*
 * Serialises an XmModule into the bytes of an extended module file. Bytes collects values low byte
 * first, and encodeXm writes the header, then the patterns, then the instruments, each with its
 * sample. The format is positional and states sizes ahead of the data, so the order and width of
 * the writes must stay in step with the header sizes given as plain numbers.
 */
#include "XmFile.h"

#include "base/Exception.h"
#include "base/Format.h"

#include <algorithm>

namespace Korvo::Assets {

namespace {

class Bytes
{
public:
    void u8(int v) { out.push_back(std::uint8_t(v)); }
    void u16(int v)
    {
        u8(v & 0xff);
        u8((v >> 8) & 0xff);
    }
    void u32(std::uint32_t v)
    {
        u16(int(v & 0xffff));
        u16(int(v >> 16));
    }
    // Writes exactly length bytes: longer text is cut, shorter text is padded with spaces.
    void text(const std::string& s, std::size_t length)
    {
        for (std::size_t i = 0; i < length; i++) {
            u8(i < s.size() ? s[i] : ' ');
        }
    }
    void zeros(std::size_t count) { out.insert(out.end(), count, 0); }

    std::vector<std::uint8_t> out;
};

void writePattern(Bytes& b, const XmPattern& pattern, int channels)
{
    // Cells are packed apart first because the header in front of them states their byte count.
    Bytes packed;
    for (const XmCell& c : pattern.cells) {
        // Packed cells: a mask byte says which of the five fields follow.
        int mask = 0x80 | (c.note ? 1 : 0) | (c.instrument ? 2 : 0) | (c.volume ? 4 : 0) |
                   (c.effect ? 8 : 0) | (c.parameter ? 16 : 0);
        // A cell with only note and instrument gives 0x83 and two bytes; an empty cell is the
        // single byte 0x80.
        packed.u8(mask);
        if (c.note) {
            packed.u8(c.note);
        }
        if (c.instrument) {
            packed.u8(c.instrument);
        }
        if (c.volume) {
            packed.u8(c.volume);
        }
        if (c.effect) {
            packed.u8(c.effect);
        }
        if (c.parameter) {
            packed.u8(c.parameter);
        }
    }
    if (pattern.cells.size() != std::size_t(pattern.rows * channels) || packed.out.size() > 0xffff) {
        KORVO_THROW(DataException, "A pattern does not match its rows and channels");
    }
    b.u32(9);
    b.u8(0);
    b.u16(pattern.rows);
    b.u16(int(packed.out.size()));
    b.out.insert(b.out.end(), packed.out.begin(), packed.out.end());
}

void writeInstrument(Bytes& b, const XmInstrument& instrument)
{
    // Size of everything up to the sample header, this field included; the 40 below is the size of
    // the sample header itself.
    b.u32(263);
    b.text(instrument.name, 22);
    b.u8(0);
    b.u16(1);
    b.u32(40);
    b.zeros(96); // every note plays sample 0
    std::vector<std::pair<int, int>> envelope = instrument.volumeEnvelope;
    // The format has room for 12 points; later ones are dropped, and the count written below is
    // the shortened one.
    envelope.resize(std::min<std::size_t>(envelope.size(), 12));
    for (std::size_t i = 0; i < 12; i++) {
        b.u16(i < envelope.size() ? envelope[i].first : 0);
        b.u16(i < envelope.size() ? envelope[i].second : 0);
    }
    b.zeros(48); // no panning envelope
    b.u8(int(envelope.size()));
    b.u8(0);
    b.u8(std::max(0, instrument.sustainPoint));
    b.u8(0);
    b.u8(0);
    b.zeros(3);
    // Bit 0 turns the envelope on and bit 1 its sustain point, so a sustainPoint of -1, written
    // above as 0, has no effect.
    int volumeType = envelope.empty() ? 0 : (1 | (instrument.sustainPoint >= 0 ? 2 : 0));
    b.u8(volumeType);
    b.u8(0);
    b.u8(0); // sine vibrato
    b.u8(0);
    b.u8(instrument.vibratoDepth);
    b.u8(instrument.vibratoRate);
    b.u16(instrument.fadeout);
    b.zeros(22);

    const XmSample& s = instrument.sample;
    b.u32(std::uint32_t(s.data.size() * 2));
    b.u32(s.loopStart * 2);
    b.u32(s.loopLength * 2);
    b.u8(s.volume);
    b.u8(s.finetune & 0xff);
    b.u8((s.loop ? 1 : 0) | 0x10);
    b.u8(s.panning);
    b.u8(s.relativeNote & 0xff);
    b.u8(0);
    b.text(s.name, 22);
    // 16-bit sample data is stored as differences of consecutive values.
    std::int16_t previous = 0;
    for (std::int16_t v : s.data) {
        // The difference may wrap: the step from -30000 to 30000 is stored as -5536, and adding
        // that back in 16 bits gives 30000 again.
        b.u16(std::uint16_t(std::int16_t(v - previous)));
        previous = v;
    }
}

} // namespace

std::vector<std::uint8_t> encodeXm(const XmModule& module)
{
    Bytes b;
    b.text("Extended Module: ", 17);
    b.text(module.name, 20);
    b.u8(0x1a);
    b.text("korvo_assets", 20);
    b.u16(0x0104);
    // Counted from this field to the end of the order table: 4 bytes here, eight 16-bit fields and
    // 256 orders.
    b.u32(276);
    b.u16(int(module.orders.size()));
    b.u16(0);
    b.u16(module.channels);
    b.u16(int(module.patterns.size()));
    b.u16(int(module.instruments.size()));
    b.u16(1); // linear frequency table
    b.u16(module.speed);
    b.u16(module.bpm);
    for (std::size_t i = 0; i < 256; i++) {
        b.u8(i < module.orders.size() ? module.orders[i] : 0);
    }
    for (const XmPattern& pattern : module.patterns) {
        writePattern(b, pattern, module.channels);
    }
    for (const XmInstrument& instrument : module.instruments) {
        writeInstrument(b, instrument);
    }
    return b.out;
}

} // namespace Korvo::Assets

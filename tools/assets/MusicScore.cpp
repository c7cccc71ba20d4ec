/*
 * Turns a text score into an XmModule with synthesised instruments. A single pass reads the
 * statements from top to bottom, so an instrument must stand above the channels that use it, and a
 * pattern above the order that names it. While a pattern is open its rows gather as text per
 * channel, and finishPattern converts them to cells when another pattern, an order or the end of
 * the score closes it. Melodic instruments loop one computed wave cycle, while drums are rendered
 * from synthesiser layers.
 */
#include "MusicScore.h"

#include "SoundRecipes.h"
#include "Synth.h"
#include "TextSource.h"

#include "base/Format.h"

#include <cmath>
#include <map>

namespace Korvo::Assets {

namespace {

const int ROWS = 64;
const int CYCLE = 64;
const float PI = 3.14159265f;

// A column of the score. The instrument number counts from 1, as in the cells, and drum decides
// how finishPattern reads the tokens.
struct Channel
{
    std::string name;
    int instrument = 0;
    bool drum = false;
};

// Clamps before scaling, so loud input flattens at 32767 or -32767 instead of overflowing 16 bits;
// 0.5 becomes 16384.
std::vector<std::int16_t> toPcm(const std::vector<float>& samples)
{
    std::vector<std::int16_t> pcm;
    for (float s : samples) {
        pcm.push_back(std::int16_t(std::lround(std::max(-1.0f, std::min(1.0f, s)) * 32767.0f)));
    }
    return pcm;
}

// One cycle of CYCLE samples, looped; played at C-4 it sounds as middle C.
XmSample cycleSample(const std::string& wave, float duty)
{
    std::vector<float> cycle;
    for (int i = 0; i < CYCLE; i++) {
        float p = float(i) / CYCLE;
        float v = 0;
        if (wave == "sine") {
            v = std::sin(2 * PI * p);
        } else if (wave == "pulse") {
            v = p < duty ? 0.8f : -0.8f;
        } else if (wave == "saw") {
            // A few harmonics only: a mellow saw that does not alias when played high.
            for (int h = 1; h <= 8; h++) {
                v += std::sin(2 * PI * p * float(h)) / float(h) * 0.55f;
            }
        } else {
            // A triangle from -1 up to 1 and back. Any wave name not matched above ends up here.
            v = p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
        }
        cycle.push_back(v);
    }
    XmSample sample;
    sample.data = toPcm(cycle);
    sample.loop = true;
    sample.loopLength = CYCLE;
    // An XM sample plays at 8363 Hz on C-4, so a 64-sample cycle sounds at about 130.7 Hz; twelve
    // semitones up double that to 261.3 Hz.
    sample.relativeNote = 12;
    return sample;
}

// Reads a letter, an optional sharp and an octave from 0 to 7, and returns the note counted from 1
// at C0, or -1 if the token does not fit. C4 gives 4 * 12 + 0 + 1 = 49. On success used holds the
// number of characters read, where the caller looks for a chord or volume; on failure it is left
// alone.
int noteNumber(const std::string& token, std::size_t& used)
{
    static const std::map<char, int> STEPS = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                              {'G', 7}, {'A', 9}, {'B', 11}};
    auto step = STEPS.find(token.empty() ? ' ' : token[0]);
    if (step == STEPS.end()) {
        return -1;
    }
    std::size_t at = 1;
    int semitone = step->second;
    if (at < token.size() && token[at] == '#') {
        semitone++;
        at++;
    }
    if (at >= token.size() || token[at] < '0' || token[at] > '7') {
        return -1;
    }
    used = at + 1;
    return (token[at] - '0') * 12 + semitone + 1;
}

} // namespace

XmModule loadMusicScore(const std::string& path)
{
    TextSource source(path);
    XmModule module;
    std::map<std::string, int> instruments;
    std::vector<bool> drums;
    std::vector<Channel> channels;
    std::map<std::string, int> patterns;
    std::map<std::string, std::vector<std::string>> rows;
    std::string current;

    // Does nothing when no pattern is open. The cell grid is as wide as the channels known at this
    // moment, while module.channels is set after the whole score, so channel statements belong
    // before the first pattern.
    auto finishPattern = [&](std::size_t line) {
        if (current.empty()) {
            return;
        }
        XmPattern pattern;
        pattern.rows = ROWS;
        pattern.cells.resize(std::size_t(ROWS) * channels.size());
        for (std::size_t c = 0; c < channels.size(); c++) {
            const std::vector<std::string>& tokens = rows[channels[c].name];
            if (!tokens.empty() && tokens.size() != std::size_t(ROWS)) {
                source.fail(line, Format("pattern {0}: channel {1} has {2} rows, not {3}")
                                      << current << channels[c].name << tokens.size() << ROWS);
            }
            // The chord of the last note, repeated on held rows because the arpeggio effect
            // applies row by row. Any other token ends it, and it does not carry over into the
            // next pattern.
            std::uint8_t arpeggio = 0;
            for (std::size_t r = 0; r < tokens.size(); r++) {
                XmCell& cell = pattern.cells[r * channels.size() + c];
                const std::string& token = tokens[r];
                if (token == ".") {
                    cell.effect = 0;
                    cell.parameter = arpeggio;
                    continue;
                }
                arpeggio = 0;
                if (token == "-") {
                    cell.note = XmCell::KEY_OFF;
                    continue;
                }
                if (channels[c].drum) {
                    if (token != "x" && token != "o") {
                        source.fail(line, Format("pattern {0}: '{1}' on drum channel {2}; use x, o or .")
                                              << current << token << channels[c].name);
                    }
                    cell.note = 49;
                    cell.instrument = std::uint8_t(channels[c].instrument);
                    // Volume column values from 0x10 up set a volume, so the soft hit plays at 34
                    // of 64; 0 leaves the column empty and the instrument's own volume applies.
                    cell.volume = token == "o" ? 0x10 + 34 : 0;
                    continue;
                }
                std::size_t used = 0;
                int note = noteNumber(token, used);
                if (note < 1) {
                    source.fail(line, Format("pattern {0}: '{1}' is not a note") << current << token);
                }
                cell.note = std::uint8_t(note);
                cell.instrument = std::uint8_t(channels[c].instrument);
                if (used < token.size() && (token[used] == 'm' || token[used] == 'M' || token[used] == 's')) {
                    // Each hex digit is an offset in semitones above the note: 3 and 7 for minor,
                    // 4 and 7 for major, 7 and 12 for fifth and octave.
                    arpeggio = token[used] == 'm' ? 0x37 : (token[used] == 'M' ? 0x47 : 0x7c);
                    cell.parameter = arpeggio;
                    used++;
                }
                int volume = 0;
                // Whatever is left must be a volume. A4m@40 gets here with used at 3 and stores
                // 0x10 + 40. A4@0 stores 0x10, a silent note, unlike plain A4, which leaves the
                // column alone.
                if (used < token.size() && (token[used] != '@' || !parseInt(token.substr(used + 1), volume) ||
                                            volume < 0 || volume > 64)) {
                    source.fail(line, Format("pattern {0}: '{1}' has an unknown ending") << current << token);
                }
                if (used < token.size()) {
                    cell.volume = std::uint8_t(0x10 + volume);
                }
            }
        }
        patterns[current] = int(module.patterns.size());
        module.patterns.push_back(pattern);
        rows.clear();
        current.clear();
    };

    for (std::size_t i = 0; i < source.lineCount(); i++) {
        std::vector<std::string> w = splitWords(source.line(i));
        if (w.empty()) {
            continue;
        }
        auto number = [&](std::size_t at) {
            float value = 0;
            if (at >= w.size() || !parseFloat(w[at], value)) {
                source.fail(i, Format("'{0}' needs a number") << w[at - 1]);
            }
            return value;
        };
        if (w[0] == "title" && w.size() >= 2) {
            module.name = w[1];
        } else if (w[0] == "tempo" && w.size() == 4 && w[2] == "speed") {
            module.bpm = int(number(1));
            module.speed = int(number(3));
        } else if (w[0] == "instrument" && w.size() >= 3) {
            XmInstrument instrument;
            instrument.name = w[1];
            bool drum = w[2] == "drum";
            if (!drum) {
                float duty = 0.5f;
                // The duty is looked up ahead of the other settings because the wave needs it, and
                // the wave must come first: assigning the sample later would wipe the volume and
                // panning.
                for (std::size_t k = 3; k + 1 < w.size(); k++) {
                    if (w[k] == "duty") {
                        duty = number(k + 1);
                    }
                }
                instrument.sample = cycleSample(w[2], duty);
            }
            for (std::size_t k = 3; k < w.size(); k++) {
                if (w[k] == "volume") {
                    instrument.sample.volume = int(number(++k));
                } else if (w[k] == "pan") {
                    instrument.sample.panning = int(number(++k));
                } else if (w[k] == "duty") {
                    k++;
                } else if (w[k] == "sustain") {
                    instrument.sustainPoint = int(number(++k));
                } else if (w[k] == "fadeout") {
                    instrument.fadeout = int(number(++k));
                } else if (w[k] == "vibrato") {
                    instrument.vibratoDepth = int(number(k + 1));
                    instrument.vibratoRate = int(number(k + 2));
                    k += 2;
                } else if (w[k] == "envelope") {
                    // Takes words for as long as they hold a colon, so the name of the next
                    // setting ends the envelope.
                    while (k + 1 < w.size() && w[k + 1].find(':') != std::string::npos) {
                        const std::string& point = w[++k];
                        int tick = 0;
                        int volume = 0;
                        if (!parseInt(point.substr(0, point.find(':')), tick) ||
                            !parseInt(point.substr(point.find(':') + 1), volume)) {
                            source.fail(i, Format("envelope point '{0}' is not <tick>:<volume>") << point);
                        }
                        instrument.volumeEnvelope.emplace_back(tick, volume);
                    }
                } else {
                    source.fail(i, Format("unknown instrument setting '{0}'") << w[k]);
                }
            }
            if (drum) {
                // The drum's layers follow until "end"; rendered at the synthesiser's
                // rate and tuned so that note C-4 plays them as written.
                std::vector<float> out(std::size_t(SAMPLE_RATE), 0.0f);
                std::size_t k = i + 1;
                for (; k < source.lineCount(); k++) {
                    std::vector<std::string> layerWords = splitWords(source.line(k));
                    if (layerWords.size() == 1 && layerWords[0] == "end") {
                        break;
                    }
                    if (layerWords.empty()) {
                        continue;
                    }
                    if (!isSynthWave(layerWords[0])) {
                        source.fail(k, "a drum is made of synthesiser layers up to \"end\"");
                    }
                    renderLayer(parseSynthLayer(source, k, layerWords), out);
                }
                if (k == source.lineCount()) {
                    source.fail(i, "the drum has no end");
                }
                std::size_t last = out.size();
                // Cuts the near-silent tail but keeps at least one sample, so a drum that renders
                // to silence still has data.
                while (last > 1 && std::fabs(out[last - 1]) < 1e-4f) {
                    last--;
                }
                out.resize(last);
                normalize(out, 0.9f);
                instrument.sample.data = toPcm(out);
                // The distance in semitones from 8363 Hz to the synthesiser's rate, split into the
                // nearest whole note and a rest in steps of 1/128. A rate of 44100 would give
                // 28.78, hence note 29 and finetune -28.
                float semitones = 12.0f * std::log2(float(SAMPLE_RATE) / 8363.0f);
                instrument.sample.relativeNote = int(std::floor(semitones + 0.5f));
                instrument.sample.finetune =
                    int(std::lround((semitones - float(instrument.sample.relativeNote)) * 128));
                // Continues from the "end" line; otherwise the main loop would read the layers
                // again as statements.
                i = k;
            }
            instrument.sample.name = instrument.name;
            // Numbers start at 1, because 0 in a cell means no instrument. drums grows in step and
            // is read at the number minus 1.
            instruments[instrument.name] = int(module.instruments.size()) + 1;
            drums.push_back(drum);
            module.instruments.push_back(instrument);
        } else if (w[0] == "channel" && w.size() == 3) {
            if (!instruments.count(w[2])) {
                source.fail(i, Format("unknown instrument {0}") << w[2]);
            }
            int instrument = instruments[w[2]];
            channels.push_back(Channel{w[1], instrument, drums[std::size_t(instrument - 1)]});
        } else if (w[0] == "pattern" && w.size() == 2) {
            finishPattern(i);
            if (patterns.count(w[1])) {
                source.fail(i, Format("pattern {0} is defined twice") << w[1]);
            }
            current = w[1];
        } else if (w[0] == "order") {
            // The open pattern must be stored before its name can be looked up. Further order
            // lines append to the list.
            finishPattern(i);
            for (std::size_t k = 1; k < w.size(); k++) {
                if (!patterns.count(w[k])) {
                    source.fail(i, Format("unknown pattern {0}") << w[k]);
                }
                module.orders.push_back(patterns[w[k]]);
            }
        } else if (!current.empty()) {
            bool known = false;
            for (const Channel& channel : channels) {
                known |= channel.name == w[0];
            }
            if (!known) {
                source.fail(i, Format("unknown channel {0}") << w[0]);
            }
            // Rows are appended, so a channel may spread its 64 rows over several lines; the count
            // is checked when the pattern closes.
            for (std::size_t k = 1; k < w.size(); k++) {
                if (w[k] != "|") {
                    rows[w[0]].push_back(w[k]);
                }
            }
        } else {
            source.fail(i, "unknown line");
        }
    }
    finishPattern(source.lineCount() - 1);
    module.channels = int(channels.size());
    if (module.orders.empty() || module.channels == 0) {
        source.fail(0, "a score needs channels, patterns and an order");
    }
    return module;
}

} // namespace Korvo::Assets

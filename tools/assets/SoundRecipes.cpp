/*
 * Turns a sound recipe text into SynthRecipe values for the synthesiser. loadSoundRecipes walks
 * the lines once, and a single flag tells whether a sound block is open, which decides what a line
 * may be. Lines that start with a wave name go to parseSynthLayer, which reads the rest of the
 * line as keywords and values in whatever order they come. Mistakes stop the load through
 * TextSource::fail, which throws with the file and line, so no partly read list is returned.
 */
#include "SoundRecipes.h"

#include "TextSource.h"

#include "base/Format.h"

#include <map>

namespace Korvo::Assets {

namespace {

const std::map<std::string, SynthLayer::Wave> WAVES = {
    {"sine", SynthLayer::Wave::Sine},   {"square", SynthLayer::Wave::Square},
    {"saw", SynthLayer::Wave::Saw},     {"triangle", SynthLayer::Wave::Triangle},
    {"noise", SynthLayer::Wave::Noise}, {"crackle", SynthLayer::Wave::Crackle}};

} // namespace

// Ask this before calling parseSynthLayer: that function looks the first word up with at(), which
// throws std::out_of_range instead of an error naming file and line.
bool isSynthWave(const std::string& word)
{
    return WAVES.count(word) != 0;
}

SynthLayer parseSynthLayer(const TextSource& source, std::size_t line, const std::vector<std::string>& w)
{
    SynthLayer layer;
    layer.wave = WAVES.at(w[0]);
    // The default seed differs from line to line, so two noise layers with equal settings do not
    // start from the same seed; a seed word replaces it.
    layer.seed = unsigned(line + 1);
    std::size_t i = 1;
    auto number = [&](std::size_t at) {
        float value = 0;
        if (at >= w.size() || !parseFloat(w[at], value)) {
            source.fail(line, Format("'{0}' needs a number") << w[at - 1]);
        }
        return value;
    };
    auto optionalTo = [&](float& target) {
        if (i < w.size() && w[i] == "to") {
            target = number(i + 1);
            i += 2;
        }
    };
    while (i < w.size()) {
        const std::string& key = w[i];
        if (key == "at") {
            layer.start = number(i + 1);
            i += 2;
        } else if (key == "len") {
            layer.length = number(i + 1);
            i += 2;
        } else if (key == "freq") {
            // Both ends are set first, so a plain "freq 200" holds its pitch instead of sweeping
            // to the default end of 440.
            layer.frequency = layer.frequencyEnd = number(i + 1);
            i += 2;
            optionalTo(layer.frequencyEnd);
        } else if (key == "attack") {
            layer.attack = number(i + 1);
            i += 2;
        } else if (key == "decay") {
            layer.decay = number(i + 1);
            i += 2;
        } else if (key == "level") {
            layer.level = number(i + 1);
            i += 2;
        } else if (key == "duty") {
            layer.duty = number(i + 1);
            i += 2;
        } else if (key == "lowpass") {
            layer.lowpass = number(i + 1);
            i += 2;
            // Without "to" the end stays 0, which renderLayer takes as a constant cutoff.
            optionalTo(layer.lowpassEnd);
        } else if (key == "highpass") {
            layer.highpass = number(i + 1);
            i += 2;
        } else if (key == "vibrato") {
            layer.vibratoRate = number(i + 1);
            layer.vibratoDepth = number(i + 2);
            i += 3;
        } else if (key == "repeat" && i + 3 < w.size() && w[i + 2] == "every") {
            layer.repeat = int(number(i + 1));
            layer.period = number(i + 3);
            i += 4;
        } else if (key == "seed") {
            layer.seed = unsigned(number(i + 1));
            i += 2;
        } else {
            source.fail(line, Format("unknown setting '{0}'") << key);
        }
    }
    // renderLayer divides by frequency, attack and decay, and its sweep needs a positive ratio of
    // the two frequencies.
    if (layer.length <= 0 || layer.frequency <= 0 || layer.frequencyEnd <= 0 || layer.decay <= 0 ||
        layer.attack <= 0) {
        source.fail(line, "length, frequencies, attack and decay must be above 0");
    }
    return layer;
}

std::vector<SynthRecipe> loadSoundRecipes(const std::string& path)
{
    TextSource source(path);
    std::vector<SynthRecipe> recipes;
    bool open = false;
    for (std::size_t i = 0; i < source.lineCount(); i++) {
        std::vector<std::string> w = splitWords(source.line(i));
        if (w.empty()) {
            continue;
        }
        if (w[0] == "sound") {
            SynthRecipe recipe;
            if (open || w.size() != 3 || !parseFloat(w[2], recipe.length) || recipe.length <= 0 ||
                recipe.length > 4) {
                source.fail(i, "expected: sound <path> <length 0-4 s>, after the previous sound's end");
            }
            recipe.path = w[1];
            recipes.push_back(recipe);
            open = true;
        } else if (!open) {
            source.fail(i, "a layer outside of a sound");
        } else if (w[0] == "end" && w.size() == 1) {
            if (recipes.back().layers.empty()) {
                source.fail(i, "a sound without layers");
            }
            open = false;
        } else if (w[0] == "echo" && w.size() == 3) {
            // Feedback multiplies each pass of the echo, so at 1 or more the repeats would not die
            // away.
            if (!parseFloat(w[1], recipes.back().echoDelay) ||
                !parseFloat(w[2], recipes.back().echoFeedback) || recipes.back().echoFeedback >= 1) {
                source.fail(i, "expected: echo <delay s> <feedback below 1>");
            }
        } else if (WAVES.count(w[0])) {
            recipes.back().layers.push_back(parseSynthLayer(source, i, w));
        } else {
            source.fail(i, Format("unknown line '{0}'") << w[0]);
        }
    }
    // An open sound means at least one line was read, so the subtraction cannot wrap below zero.
    if (open) {
        source.fail(source.lineCount() - 1, "the last sound has no end");
    }
    return recipes;
}

} // namespace Korvo::Assets

/*
 * Turns recipes into mono float samples. render allocates a silent buffer, lets renderLayer add
 * every layer into it, then runs the echo over the mix and scales the result to the recipe's peak.
 * Because scaling comes last, layer levels only matter relative to each other, and sums beyond 1
 * along the way are brought back into range. Within a layer each sample passes from the oscillator
 * through the optional low-pass and high-pass filters to the envelope.
 */
#include "Synth.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace Korvo::Assets {

namespace {

const float PI = 3.14159265f;

float oscillator(SynthLayer::Wave wave, float phase, float duty, Noise& noise)
{
    // Only the fraction of the phase counts, so 3.25 and 0.25 give the same point of the cycle.
    float p = phase - std::floor(phase);
    switch (wave) {
    case SynthLayer::Wave::Sine:
        return std::sin(2 * PI * p);
    case SynthLayer::Wave::Square:
        return p < duty ? 1.0f : -1.0f;
    case SynthLayer::Wave::Saw:
        return 2 * p - 1;
    case SynthLayer::Wave::Triangle:
        return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
    case SynthLayer::Wave::Noise:
        return noise.between(-1, 1);
    case SynthLayer::Wave::Crackle:
        return noise.unit() < 0.06f ? noise.between(-1, 1) : 0.0f;
    }
    return 0;
}

} // namespace

void renderLayer(const SynthLayer& layer, std::vector<float>& out)
{
    for (int r = 0; r < std::max(1, layer.repeat); r++) {
        // Each repeat gets its own seed, 977 apart, so the bursts of a repeated noise layer do not
        // all start from the same one.
        Noise noise(layer.seed + unsigned(r) * 977u);
        int first = int((layer.start + float(r) * layer.period) * SAMPLE_RATE);
        int count = int(layer.length * SAMPLE_RATE);
        float phase = 0;
        float low = 0;
        float highState = 0;
        float previous = 0;
        for (int i = 0; i < count; i++) {
            int at = first + i;
            if (at < 0 || at >= int(out.size())) {
                continue;
            }
            float t = float(i) / SAMPLE_RATE;
            float progress = float(i) / float(std::max(count, 1));
            // Exponential sweeps sound natural for pitch and filter alike.
            float f = layer.frequency * std::pow(layer.frequencyEnd / layer.frequency, progress);
            if (layer.vibratoRate > 0) {
                f *= std::pow(2.0f, layer.vibratoDepth / 12.0f * std::sin(2 * PI * layer.vibratoRate * t));
            }
            // Summing a step per sample keeps the wave continuous while the pitch moves;
            // multiplying the current frequency by the time would make the phase jump.
            phase += f / SAMPLE_RATE;
            float v = oscillator(layer.wave, phase, layer.duty, noise);
            if (layer.lowpass > 0) {
                float cutoff = layer.lowpassEnd > 0
                                   ? layer.lowpass * std::pow(layer.lowpassEnd / layer.lowpass, progress)
                                   : layer.lowpass;
                // One-pole smoothing: at 1000 Hz a is about 0.25, so low moves a quarter of the
                // way towards v each sample.
                float a = 1 - std::exp(-2 * PI * cutoff / SAMPLE_RATE);
                low += a * (v - low);
                v = low;
            }
            if (layer.highpass > 0) {
                float a = std::exp(-2 * PI * layer.highpass / SAMPLE_RATE);
                highState = a * (highState + v - previous);
                previous = v;
                v = highState;
            }
            float envelope =
                t < layer.attack ? t / layer.attack : std::exp(-(t - layer.attack) / layer.decay);
            // A short fade at the end so no layer stops with a click.
            float tail = float(count - i) / (0.004f * SAMPLE_RATE);
            envelope *= std::min(1.0f, tail);
            out[std::size_t(at)] += v * envelope * layer.level;
        }
    }
}

void normalize(std::vector<float>& samples, float peak)
{
    float loudest = 0;
    for (float s : samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    // Silence is left alone, as there is no loudest sample to divide by.
    if (loudest > 0) {
        for (float& s : samples) {
            s *= peak / loudest;
        }
    }
}

std::vector<float> render(const SynthRecipe& recipe)
{
    std::vector<float> out(std::size_t(recipe.length * SAMPLE_RATE), 0.0f);
    for (const SynthLayer& layer : recipe.layers) {
        renderLayer(layer, out);
    }
    if (recipe.echoDelay > 0) {
        std::size_t delay = std::size_t(recipe.echoDelay * SAMPLE_RATE);
        // Running forward in place feeds echoes into later echoes: with feedback 0.5 a click
        // returns at 0.5, 0.25, 0.125 and so on.
        for (std::size_t i = delay; i < out.size(); i++) {
            out[i] += out[i - delay] * recipe.echoFeedback;
        }
    }
    normalize(out, recipe.peak);
    return out;
}

} // namespace Korvo::Assets

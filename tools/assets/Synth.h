#pragma once

#include <string>
#include <vector>

namespace Korvo::Assets {

// One voice of a sound recipe: an oscillator or noise source with a pitch
// sweep, an envelope and filters, placed at a time within the sound.
struct SynthLayer
{
    enum class Wave
    {
        Sine,
        Square,
        Saw,
        Triangle,
        Noise,
        Crackle
    };

    Wave wave = Wave::Sine;
    float start = 0;
    float length = 0.2f;
    float frequency = 440;
    float frequencyEnd = 440;
    float attack = 0.002f;
    float decay = 0.1f;
    float level = 1;
    float duty = 0.5f;
    float lowpass = 0;
    float lowpassEnd = 0;
    float highpass = 0;
    float vibratoRate = 0;
    float vibratoDepth = 0;
    // Repeats the layer every period seconds, count times (machine guns, bubbles).
    int repeat = 1;
    float period = 0;
    unsigned seed = 1;
};

struct SynthRecipe
{
    std::string path;
    float length = 0.5f;
    float echoDelay = 0;
    float echoFeedback = 0;
    float peak = 0.89f;
    std::vector<SynthLayer> layers;
};

const int SAMPLE_RATE = 22050;

// Renders the recipe and scales it so its loudest sample is at the recipe's
// peak: every sample as loud as the others and none clipped.
std::vector<float> render(const SynthRecipe& recipe);

// Renders a single layer alone (instruments of the music use it too).
void renderLayer(const SynthLayer& layer, std::vector<float>& out);

void normalize(std::vector<float>& samples, float peak);

} // namespace Korvo::Assets

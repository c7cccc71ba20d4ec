#pragma once

#include "Synth.h"

#include <string>
#include <vector>

namespace Korvo::Assets {

// Reads a recipe file:
//
//   sound <path in the game directory> <length in seconds>
//     echo <delay> <feedback>          (optional)
//     <wave> at <s> len <s> freq <hz> [to <hz>] attack <s> decay <s> level <x>
//            [lowpass <hz> [to <hz>]] [highpass <hz>] [vibrato <hz> <semitones>]
//            [duty <x>] [repeat <n> every <s>] [seed <n>]
//   end
//
// with <wave> one of sine, square, saw, triangle, noise, crackle.
std::vector<SynthRecipe> loadSoundRecipes(const std::string& path);

class TextSource;
bool isSynthWave(const std::string& word);
// One layer line (its words), for the drum instruments of the music score too.
SynthLayer parseSynthLayer(const TextSource& source, std::size_t line, const std::vector<std::string>& words);

} // namespace Korvo::Assets

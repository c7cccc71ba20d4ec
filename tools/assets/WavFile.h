#pragma once

#include <string>
#include <vector>

namespace Korvo::Assets {

// Mono 16-bit PCM at the synthesiser's rate; samples are in [-1, 1].
void writeWav(const std::string& path, const std::vector<float>& samples);

} // namespace Korvo::Assets

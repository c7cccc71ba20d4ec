#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Korvo {

// Sampling for both minification and magnification; there are no mipmaps.
// A renderer treats any value other than Nearest as Linear.
enum class TextureFilter
{
    Nearest = 0,
    Linear = 1
};

// A handle to a texture living in the renderer: key is the texture manager's
// serial (0 for textures no manager owns, such as rendered text), id the
// renderer's own name for it (0 once released).
struct Texture
{
    std::uint32_t key = 0;
    std::uint32_t id = 0;

    bool operator==(const Texture& other) const { return key == other.key && id == other.id; }
    bool operator!=(const Texture& other) const { return !(*this == other); }
};

// Frames of an animation, skins, weapon and bonus pictures, by index.
using TextureList = std::vector<Texture>;
// Textures by image file name (with extension, without folder).
using TextureDictionary = std::unordered_map<std::string, Texture>;

} // namespace Korvo

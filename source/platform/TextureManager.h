#pragma once

#include "base/Color.h"
#include "base/Texture.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace Korvo {

struct Image;

// Turns folders of images into renderer textures and keeps track of every
// texture it made, so that all of them can be released before the renderer
// goes away.
class TextureManager
{
public:
    using ColorMap = std::unordered_map<Color, Color, ColorHash>;

    // extension: the file-name ending of the image files, such as ".tga".
    explicit TextureManager(const std::string& fileExtension);
    ~TextureManager();

    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    // Every image of the folder in ascending order of file name. path ends
    // with a slash; the names are appended to it as they are.
    TextureList loadList(const std::string& path, TextureFilter filtering, bool clamp);
    // The same, with colours replaced in every image before it is uploaded.
    TextureList loadList(const std::string& path, TextureFilter filtering, bool clamp,
                         const ColorMap& substitutions);
    // Every image of the folder by its file name.
    TextureDictionary loadDict(const std::string& path, TextureFilter filtering, bool clamp);

    // Replaces pixels equal (all four channels) to a key by its colour; a
    // replaced pixel is not looked up again.
    static void substituteColors(Image& image, const ColorMap& substitutions);

    // Releases a texture of this manager and clears the handle's id; anything
    // else is left alone.
    // Changes how a loaded texture is filtered when it is drawn.
    void setFilter(const Texture& texture, TextureFilter filtering);
    void dispose(Texture& texture);
    // Releases every texture of the list and empties it.
    void dispose(TextureList& list);
    void disposeAll();

    // Number of textures made and not yet released.
    std::size_t size() const { return textures.size(); }

private:
    Texture createTexture(const std::string& file, TextureFilter filtering, bool clamp,
                          const ColorMap* substitutions);

    std::uint32_t nextKey;
    std::string extension;
    // Key to the renderer's texture id.
    std::unordered_map<std::uint32_t, std::uint32_t> textures;
};

} // namespace Korvo

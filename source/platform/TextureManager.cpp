/*
 * Loads Targa files from a directory, uploads them through the global renderer and records each
 * under a key of its own. Every load ends in createTexture, and the record it makes is what
 * dispose and disposeAll work from. Freeing skips the renderer when there is none, so the records
 * can still be dropped after it is gone.
 */
#include "platform/TextureManager.h"

#include "base/File.h"
#include "base/Image.h"
#include "base/Util.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <vector>

namespace Korvo {

static_assert(sizeof(Color) == 4, "images are uploaded as they lie in memory, four bytes a pixel");

TextureManager::TextureManager(const std::string& fileExtension) : nextKey(1), extension(fileExtension) {}

TextureManager::~TextureManager()
{
    disposeAll();
}

TextureList TextureManager::loadList(const std::string& path, TextureFilter filtering, bool clamp)
{
    return loadList(path, filtering, clamp, ColorMap());
}

TextureList TextureManager::loadList(const std::string& path, TextureFilter filtering, bool clamp,
                                     const ColorMap& substitutions)
{
    std::vector<std::string> names = File::listDirectory(path, extension);
    // Byte order: std::string compares its characters as unsigned.
    std::sort(names.begin(), names.end());

    TextureList list;
    list.reserve(names.size());
    for (const std::string& name : names) {
        // The name is appended without a separator, so path must end in one. The sorted order of
        // the names fixes each texture's index in the list.
        list.push_back(createTexture(path + name, filtering, clamp, &substitutions));
    }
    return list;
}

TextureDictionary TextureManager::loadDict(const std::string& path, TextureFilter filtering, bool clamp)
{
    TextureDictionary dictionary;
    for (const std::string& name : File::listDirectory(path, extension)) {
        dictionary[name] = createTexture(path + name, filtering, clamp, nullptr);
    }
    return dictionary;
}

void TextureManager::substituteColors(Image& image, const ColorMap& substitutions)
{
    if (substitutions.empty()) {
        return;
    }
    for (Color& pixel : image.data) {
        const auto found = substitutions.find(pixel);
        if (found != substitutions.end()) {
            // Each pixel is looked up once, so replacements do not chain: with A to B and B to C,
            // a pixel of A ends as B.
            pixel = found->second;
        }
    }
}

Texture TextureManager::createTexture(const std::string& file, TextureFilter filtering, bool clamp,
                                      const ColorMap* substitutions)
{
    Image image;
    Util::loadTargaImage(file, image);
    if (substitutions != nullptr) {
        substituteColors(image, *substitutions);
    }

    Texture texture;
    texture.id = globRenderer->createTexture(int(image.width), int(image.height), image.data.data(), 1,
                                             filtering, clamp);
    // Keys start at 1 and are not reused, which leaves 0 for a texture that was never loaded.
    texture.key = nextKey++;
    textures[texture.key] = texture.id;
    return texture;
}

void TextureManager::setFilter(const Texture& texture, TextureFilter filtering)
{
    if (globRenderer != nullptr) {
        globRenderer->setTextureFilter(texture.id, filtering);
    }
}

void TextureManager::dispose(Texture& texture)
{
    const auto found = textures.find(texture.key);
    // Going by key makes a second dispose harmless, also through another copy of the Texture, even
    // if the renderer has given the same id to a newer texture.
    if (texture.key == 0 || found == textures.end()) {
        return;
    }
    if (globRenderer != nullptr) {
        globRenderer->freeTexture(found->second);
    }
    textures.erase(found);
    texture.id = 0;
}

void TextureManager::dispose(TextureList& list)
{
    for (Texture& texture : list) {
        dispose(texture);
    }
    list.clear();
}

// Textures already handed out keep their ids and must not be drawn after this.
void TextureManager::disposeAll()
{
    if (globRenderer != nullptr) {
        for (const auto& record : textures) {
            globRenderer->freeTexture(record.second);
        }
    }
    textures.clear();
}

} // namespace Korvo

#pragma once

#include "base/Texture.h"

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Korvo {

// Rendered texts by their text, most recently used first. The HUD and the menu
// print the same strings every frame, so keeping the last hundred saves
// rendering them again. There is one cache for the whole program, whatever
// font rendered the text.
class LruFontCache
{
public:
    static constexpr std::size_t CAPACITY = 100;

    struct Entry
    {
        std::string text;
        Texture texture;
    };

    LruFontCache() = default;
    LruFontCache(const LruFontCache&) = delete;
    LruFontCache& operator=(const LruFontCache&) = delete;

    // The program's cache.
    static LruFontCache& global();

    // The texture of text, which becomes the most recently used; null when not cached.
    const Texture* find(const std::string& text);
    // Adds text as the most recently used entry. When that makes one too many,
    // the least recently used entry is dropped and returned, so that the caller
    // can free its texture (as is the old entry of a text that was cached already).
    std::optional<Entry> insert(const std::string& text, const Texture& texture);
    // Empties the cache and returns the textures it held.
    std::vector<Texture> clear();

    std::size_t size() const { return entries.size(); }
    // The entries, most recently used first.
    const std::list<Entry>& getEntries() const { return entries; }

private:
    std::list<Entry> entries;
    std::unordered_map<std::string, std::list<Entry>::iterator> index;
};

} // namespace Korvo

/*
 * Keeps a list in order of use and a hash index from text to list node, which must change
 * together. The cache never frees a texture itself: whatever insert or clear takes out is handed
 * to the caller.
 */
#include "platform/LruFontCache.h"

#include <utility>

namespace Korvo {

LruFontCache& LruFontCache::global()
{
    static LruFontCache cache;
    return cache;
}

const Texture* LruFontCache::find(const std::string& text)
{
    const auto found = index.find(text);
    if (found == index.end()) {
        return nullptr;
    }
    // Splicing relinks the node without copying it, so the iterator in the index and pointers to
    // the texture stay valid.
    entries.splice(entries.begin(), entries, found->second);
    return &found->second->texture;
}

std::optional<LruFontCache::Entry> LruFontCache::insert(const std::string& text, const Texture& texture)
{
    const auto found = index.find(text);
    if (found != index.end()) {
        // Only reached when a caller inserts without looking first: one entry
        // per text, and the texture it replaces is handed back to be freed.
        Entry replaced{text, found->second->texture};
        found->second->texture = texture;
        entries.splice(entries.begin(), entries, found->second);
        return replaced;
    }
    entries.push_front(Entry{text, texture});
    index.emplace(text, entries.begin());
    if (entries.size() <= CAPACITY) {
        return std::nullopt;
    }
    // Moved out before the node goes, since its text is still needed to erase the index entry. The
    // 101st text pushes out the one unused for longest.
    Entry evicted = std::move(entries.back());
    entries.pop_back();
    index.erase(evicted.text);
    return evicted;
}

std::vector<Texture> LruFontCache::clear()
{
    std::vector<Texture> textures;
    textures.reserve(entries.size());
    for (const Entry& entry : entries) {
        textures.push_back(entry.texture);
    }
    entries.clear();
    index.clear();
    return textures;
}

} // namespace Korvo

/*
 * Stores sprites in a map under rising serials, and a handle carries just such a serial. Since
 * serials are not reused, a handle to a departed sprite finds nothing. An update advances all
 * sprites before it drops the removable ones.
 */
#include "world/SpriteList.h"

#include <iterator>

namespace Korvo {

SpriteList::Handle SpriteList::addSprite(const Sprite& sprite)
{
    const std::uint64_t id = nextId++;
    // The new serial is above every key present, so the hint at the end spares the search for its
    // place.
    sprites.emplace_hint(sprites.end(), id, sprite);
    return Handle(id);
}

Sprite* SpriteList::get(Handle handle)
{
    // A default handle carries 0, which no sprite gets because serials start at 1.
    const auto it = sprites.find(handle.id);
    return it == sprites.end() ? nullptr : &it->second;
}

const Sprite* SpriteList::get(Handle handle) const
{
    const auto it = sprites.find(handle.id);
    return it == sprites.end() ? nullptr : &it->second;
}

bool SpriteList::removeSprite(Handle handle)
{
    return sprites.erase(handle.id) != 0;
}

std::vector<SpriteList::Handle> SpriteList::getHandles() const
{
    std::vector<Handle> handles;
    handles.reserve(sprites.size());
    for (const auto& entry : sprites) {
        handles.push_back(Handle(entry.first));
    }
    return handles;
}

void SpriteList::update(float ticks)
{
    for (auto& entry : sprites) {
        entry.second.update(ticks);
    }
    for (auto it = sprites.begin(); it != sprites.end();) {
        it = it->second.isRemovable() ? sprites.erase(it) : std::next(it);
    }
}

} // namespace Korvo

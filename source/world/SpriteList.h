#pragma once

#include "world/Sprite.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace Korvo {

// The sprites of one round in the order they were added. Handles stay valid
// while other sprites come and go; a handle whose sprite has left the list
// (removed, or finished playing once) finds nothing instead of a stale sprite.
class SpriteList
{
public:
    class Handle
    {
    public:
        Handle() = default;
        bool isValid() const { return id != 0; }
        bool operator==(const Handle& other) const { return id == other.id; }
        bool operator!=(const Handle& other) const { return id != other.id; }

    private:
        friend class SpriteList;
        explicit Handle(std::uint64_t serial) : id(serial) {}
        std::uint64_t id = 0;
    };

    SpriteList() = default;
    SpriteList(const SpriteList&) = delete;
    SpriteList& operator=(const SpriteList&) = delete;

    Handle addSprite(const Sprite& sprite);
    // Null when the handle's sprite is no longer in this list.
    Sprite* get(Handle handle);
    const Sprite* get(Handle handle) const;
    // False when there was nothing to remove.
    bool removeSprite(Handle handle);

    // Every sprite's handle, in list order.
    std::vector<Handle> getHandles() const;
    std::size_t size() const { return sprites.size(); }
    bool empty() const { return sprites.empty(); }
    // In the order they were added.
    const std::map<std::uint64_t, Sprite>& getSprites() const { return sprites; }

    void update(float ticks);

private:
    // Serials only grow, so the map's order is the order of adding.
    std::map<std::uint64_t, Sprite> sprites;
    std::uint64_t nextId = 1;
};

} // namespace Korvo

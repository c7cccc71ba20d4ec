#pragma once

#include "world/Shot.h"

#include <cstddef>
#include <functional>
#include <list>
#include <memory>

namespace Korvo {

class World;

// The shots in flight of one round, oldest first.
class ShotList
{
public:
    ShotList() = default;
    ShotList(const ShotList&) = delete;
    ShotList& operator=(const ShotList&) = delete;

    void addShot(std::unique_ptr<Shot>&& shot);
    // Moves every shot once and drops those that ended. A shot may look at the
    // others while it moves; the list stays intact until its update returns.
    void update(World& world, float elapsedTime);
    // Visits the shots in order until visitor answers false.
    void forEach(const std::function<bool(Shot&)>& visitor);
    void forEach(const std::function<bool(const Shot&)>& visitor) const;
    // The same without the cost of a function object, for the shots' own
    // search of each other, which runs for every pair in every step.
    template <typename Visitor> void visit(Visitor&& visitor)
    {
        for (const std::unique_ptr<Shot>& shot : shots) {
            if (!visitor(*shot)) {
                return;
            }
        }
    }

    std::size_t size() const { return shots.size(); }
    bool empty() const { return shots.empty(); }

private:
    std::list<std::unique_ptr<Shot>> shots;
};

} // namespace Korvo

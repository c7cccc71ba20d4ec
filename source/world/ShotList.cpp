/*
 * Owns the shots in flight and advances them one by one, erasing each whose own update answers
 * false. Null pointers are turned away on entry, so the loops dereference every element unchecked.
 */
#include "world/ShotList.h"

#include <utility>

namespace Korvo {

void ShotList::addShot(std::unique_ptr<Shot>&& shot)
{
    if (shot != nullptr) {
        shots.push_back(std::move(shot));
    }
}

void ShotList::update(World& world, float elapsedTime)
{
    for (auto it = shots.begin(); it != shots.end();) {
        if ((*it)->update(elapsedTime, world)) {
            ++it;
        } else {
            // Erasing a list element leaves iterators to the others valid, so shots appended
            // during an update do not disturb this loop.
            it = shots.erase(it);
        }
    }
}

void ShotList::forEach(const std::function<bool(Shot&)>& visitor)
{
    visit(visitor);
}

void ShotList::forEach(const std::function<bool(const Shot&)>& visitor) const
{
    for (const std::unique_ptr<Shot>& shot : shots) {
        if (!visitor(*shot)) {
            return;
        }
    }
}

} // namespace Korvo

/*
 * Loads a fighter's pictures with his colours put in and hands them back to the texture manager
 * when the skin goes. Moving empties the source's list, so each loaded list is disposed of by one
 * skin only.
 */
#include "people/PlayerSkin.h"

#include "base/Color.h"
#include "people/PlayerSkinColors.h"
#include "platform/TextureManager.h"

#include <unordered_map>
#include <utility>

namespace Korvo {

PlayerSkin::PlayerSkin(const std::string& folder, const PlayerSkinColors& colors,
                       TextureManager& textureManager)
    : manager(&textureManager)
{
    std::unordered_map<Color, Color, ColorHash> substitutions;
    for (std::size_t part = 0; part < PlayerSkinColors::PARTS; ++part) {
        substitutions[PlayerSkinColors::MARKERS[part]] = colors[part];
    }
    textures = manager->loadList(folder, TextureFilter::Nearest, true, substitutions);
}

PlayerSkin::~PlayerSkin()
{
    release();
}

PlayerSkin::PlayerSkin(PlayerSkin&& other) noexcept
    : textures(std::move(other.textures)), manager(other.manager)
{
    // A moved-from list need not be empty by itself; clearing it keeps the other's destructor from
    // disposing of these textures.
    other.textures.clear();
}

PlayerSkin& PlayerSkin::operator=(PlayerSkin&& other) noexcept
{
    if (this != &other) {
        // The old textures must go back to their own manager before both members are overwritten.
        release();
        textures = std::move(other.textures);
        other.textures.clear();
        manager = other.manager;
    }
    return *this;
}

void PlayerSkin::release()
{
    if (!textures.empty()) {
        manager->dispose(textures);
    }
}

} // namespace Korvo

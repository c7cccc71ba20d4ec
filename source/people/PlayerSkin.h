#pragma once

#include "base/Texture.h"

#include <string>

namespace Korvo {

class PlayerSkinColors;
class TextureManager;

// A fighter's pictures: the template pictures of a folder with every marker
// colour replaced by the colour of its body part. The textures are released
// with the skin.
class PlayerSkin
{
public:
    PlayerSkin(const std::string& folder, const PlayerSkinColors& colors, TextureManager& textureManager);
    ~PlayerSkin();

    PlayerSkin(PlayerSkin&& other) noexcept;
    PlayerSkin& operator=(PlayerSkin&& other) noexcept;
    PlayerSkin(const PlayerSkin&) = delete;
    PlayerSkin& operator=(const PlayerSkin&) = delete;

    TextureList textures;

private:
    void release();

    TextureManager* manager;
};

} // namespace Korvo

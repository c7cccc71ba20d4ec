#pragma once

#include "base/Color.h"
#include "console/Console.h"
#include "platform/Sound.h"
#include "platform/TextureManager.h"
#include "support/DrawingFixture.h"
#include "support/TempDir.h"
#include "support/WeaponAssets.h"
#include "world/Weapon.h"
#include "world/weapon/LegacyWeapon.h"

#include <cstddef>

namespace Korvo::Testing {

// The seventeen kinds loaded from a game folder of their own, with a recording
// renderer; released again before the texture manager goes.
class LoadedWeapons
{
public:
    LoadedWeapons()
        : assets(directory), cwd(directory.path()), console(0), sound(20, console), textures(".tga")
    {
        Weapon::initialize(sound, textures);
    }
    ~LoadedWeapons() { Weapon::release(); }

    LoadedWeapons(const LoadedWeapons&) = delete;
    LoadedWeapons& operator=(const LoadedWeapons&) = delete;

    static const LegacyWeapon& legacy(std::size_t number)
    {
        return dynamic_cast<const LegacyWeapon&>(Weapon::values().at(number).getImpl());
    }

    // The pixel a texture was made from.
    Color pixelOf(const Texture& texture) const
    {
        const auto& pixels = scope.renderer.textures.at(texture.id).pixels;
        return Color(pixels.at(0), pixels.at(1), pixels.at(2), pixels.at(3));
    }

    RendererScope scope;
    TempDir directory;
    WeaponAssets assets;
    WorkingDirectory cwd;
    Console console;
    Sound sound;
    TextureManager textures;
};

} // namespace Korvo::Testing

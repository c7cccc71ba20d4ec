#pragma once

#include "base/Format.h"
#include "base/Image.h"
#include "base/Util.h"
#include "support/SilentWav.h"
#include "support/TempDir.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace Korvo::Testing {

// What the weapons read from a game folder: pictures for every kind, the
// fighter template for the brown skin, and every weapon sound.
class WeaponAssets
{
public:
    static constexpr std::size_t KINDS = 17;
    static constexpr std::size_t BOOM_FRAMES = 2;
    static constexpr std::size_t GUN_FRAMES = 7;
    // Triton's flight uses five pictures.
    static constexpr std::size_t SHOT_FRAMES = 5;
    static constexpr std::size_t SKIN_FRAMES = 26;

    enum Folder : std::uint8_t
    {
        BOOM = 1,
        GUN = 2,
        SHOT = 3
    };

    // Each picture is one pixel that tells where it came from: red the weapon
    // number + 1, green the folder, blue the frame + 1.
    static Color marker(std::size_t number, Folder folder, std::size_t frame)
    {
        return Color(static_cast<std::uint8_t>(number + 1), folder, static_cast<std::uint8_t>(frame + 1));
    }

    explicit WeaponAssets(const TempDir& directory) : root(directory)
    {
        for (std::size_t number = 0; number < KINDS; ++number) {
            const std::string folder = Format("textures/weapon/{0,3|0}/") << number;
            writeFrames(folder + "boom/", number, BOOM, BOOM_FRAMES);
            writeFrames(folder + "gun/", number, GUN, GUN_FRAMES);
            writeFrames(folder + "shot/", number, SHOT, SHOT_FRAMES);
        }
        for (std::size_t frame = 0; frame < SKIN_FRAMES; ++frame) {
            picture(Format("textures/man/{0,3|0}.tga") << frame, Color(200, 200, 200));
        }
        for (const char* name :
             {"pistol.wav", "bazooka.wav", "bmbazook.wav", "blesk.wav", "bmblesk.wav", "shotgun.wav",
              "plasma.wav", "laser.wav", "kulomet.wav", "triton.wav", "luk.wav", "sliz.wav", "kiss2.wav",
              "kiss.wav", "spray.wav", "prak.wav", "spunt.wav", "shit.wav", "shit-hit.wav"}) {
            root.write(std::string("sound/weapon/") + name, silentWav());
        }
    }

    void picture(const std::string& name, const Color& color) const
    {
        Image image;
        image.width = 1;
        image.height = 1;
        image.data.assign(1, color);
        Util::saveTarga(root.write(name, ""), image);
    }

private:
    void writeFrames(const std::string& folder, std::size_t number, Folder kind, std::size_t count) const
    {
        for (std::size_t frame = 0; frame < count; ++frame) {
            picture(Format("{0}{1}.tga") << folder << frame, marker(number, kind, frame));
        }
    }

    const TempDir& root;
};

} // namespace Korvo::Testing

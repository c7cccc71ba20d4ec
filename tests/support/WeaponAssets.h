#pragma once

#include "Format.h"
#include "Image.h"
#include "Util.h"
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
            writeWav(std::string("sound/weapon/") + name);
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

    // A short silent mono 16-bit WAV file.
    void writeWav(const std::string& name) const
    {
        const std::uint32_t rate = 22050;
        const std::uint32_t dataSize = 200;
        std::ofstream out(root.write(name, ""), std::ios::binary);
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) {
                out.put(static_cast<char>((v >> (8 * i)) & 0xff));
            }
        };
        auto u16 = [&](std::uint16_t v) {
            out.put(static_cast<char>(v & 0xff));
            out.put(static_cast<char>(v >> 8));
        };
        out.write("RIFF", 4);
        u32(36 + dataSize);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(dataSize);
        const std::vector<char> silence(dataSize, 0);
        out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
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

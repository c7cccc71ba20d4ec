#pragma once

#include "base/Color.h"
#include "base/Image.h"
#include "base/Util.h"
#include "support/SilentWav.h"
#include "support/TempDir.h"
#include "support/WeaponAssets.h"
#include "world/Water.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Korvo::Testing {

// A copy of the small game directory of tests/fixtures/game (block
// definitions and levels) in a fresh temporary directory, completed with
// generated pictures and sounds in every folder the game resources read.
//
// Each picture is a 2 x 1 image whose left pixel is PICTURE_MARK with the
// picture's number in the blue channel and whose right pixel is the water
// splash marker, so a test can tell the uploaded textures apart and see the
// splash recolouring. The weapons' folders and sounds are those of WeaponAssets.
class GameDirectory
{
public:
    static constexpr std::uint8_t PICTURE_MARK_RED = 10;
    static constexpr std::uint8_t PICTURE_MARK_GREEN = 20;

    GameDirectory()
    {
        std::filesystem::copy(std::string(KORVO_FIXTURES_DIR) + "/game", directory.path(),
                              std::filesystem::copy_options::recursive);
        pictures("textures/blocks/", {"0.tga", "1.tga", "2.tga", "3.tga", "4.tga", "5.tga"});
        pictures("textures/explosion/", {"explosion.tga"});
        // The generic picture and one per bonus kind, named as the game's own.
        pictures("textures/bonus/",
                 {"000.tga", "001.tga", "002.tga", "003.tga", "004.tga", "005.tga", "006.tga", "007.tga",
                  "008.tga", "009.tga", "010.tga", "011.tga", "012.tga", "013.tga"});
        pictures("textures/elevator/", {"elevator.tga"});
        pictures("textures/backgrounds/", {"sky.tga", "dusk.tga", "night.tga"});
        pictures("textures/fire/000/", {"0.tga", "1.tga", "2.tga"});
        pictures("textures/fire/001/", {"0.tga", "1.tga", "2.tga"});
        pictures("textures/water/", {"0.tga", "1.tga"});
        for (const char* sample :
             {"round-start.wav", "game-over.wav", "water-blue.wav", "water-red.wav", "water-green.wav"}) {
            std::filesystem::create_directories(directory.file("sound/game"));
            writeSilentWav(directory.file(std::string("sound/game/") + sample));
        }
        WeaponAssets weapons(directory);
    }

    const TempDir& dir() const { return directory; }
    std::string file(const std::string& name) const { return directory.file(name); }
    std::string write(const std::string& name, const std::string& content) const
    {
        return directory.write(name, content);
    }

private:
    void pictures(const std::string& folder, const std::vector<std::string>& names)
    {
        std::filesystem::create_directories(directory.file(folder));
        for (const std::string& name : names) {
            Image image;
            image.width = 2;
            image.height = 1;
            image.data = {Color(PICTURE_MARK_RED, PICTURE_MARK_GREEN, serial++, 255), Water::SPLASH_MARKER};
            Util::saveTarga(directory.file(folder + name), image);
        }
    }

    TempDir directory;
    std::uint8_t serial = 1;
};

} // namespace Korvo::Testing

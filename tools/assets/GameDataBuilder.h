#pragma once

#include "ArtLibrary.h"

#include <set>
#include <string>

namespace Korvo::Assets {

// Runs every step that makes the game directory, in an order where each step
// finds what it needs (block textures before the levels that use them).
class GameDataBuilder
{
public:
    GameDataBuilder(const std::string& assetsFolder, const std::string& gameFolder);
    void build();
    // Also draws a picture of every level into this folder.
    void setPreviewFolder(const std::string& folder) { previewFolder = folder; }

private:
    std::string source(const std::string& relative) const { return assets + "/" + relative; }
    std::string target(const std::string& relative) const { return game + "/" + relative; }
    void cleanGeneratedFolders();
    void buildPictures();
    void writePictureFolders();
    void copyPlainFiles();

    std::string assets;
    std::string game;
    Palette palette;
    ArtLibrary library;
    std::set<std::string> backgrounds;
    std::string previewFolder;
};

} // namespace Korvo::Assets

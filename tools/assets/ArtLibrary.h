#pragma once

#include "Raster.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace Korvo::Assets {

// The characters of the pixel-art grids and the colours they stand for.
class Palette
{
public:
    void load(const std::string& path);
    void define(char symbol, const Color& color) { colors[symbol] = color; }
    bool has(char symbol) const { return colors.count(symbol) != 0; }
    const Color& get(char symbol) const { return colors.at(symbol); }
    // Looks a colour up by the name given in the palette file ("outline", "skyTop" ...).
    Color named(const std::string& name) const;
    const std::map<char, Color>& all() const { return colors; }
    const std::map<std::string, char>& names() const { return symbolsByName; }

private:
    std::map<char, Color> colors;
    std::map<std::string, char> symbolsByName;
};

// Every picture the generator knows, by name, with the factor it is scaled up
// by when written, and the folders that are to be written from them.
class ArtLibrary
{
public:
    struct Picture
    {
        Raster raster;
        int scale = 4;
    };

    struct Output
    {
        std::string folder;
        std::vector<std::string> names;
        std::string origin;
    };

    void add(const std::string& name, const Raster& raster, int scale);
    bool has(const std::string& name) const { return pictures.count(name) != 0; }
    const Picture& get(const std::string& name) const;
    void addOutput(const Output& output) { outputs.push_back(output); }
    const std::vector<Output>& getOutputs() const { return outputs; }

private:
    std::unordered_map<std::string, Picture> pictures;
    std::vector<Output> outputs;
};

// Reads one ".art" file: grids of palette characters, frames composed from
// other frames, and the folders to write.
void loadArtFile(const std::string& path, const Palette& palette, ArtLibrary& library);

} // namespace Korvo::Assets

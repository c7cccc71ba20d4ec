/*
 * Builds the game folder from the assets folder: it clears the generated folders, creates all
 * pictures in memory, writes them out, then converts blocks, levels, sounds and music and copies
 * the plain files. The steps in build share state and depend on their order: the palette feeds the
 * drawn pictures, the art library feeds blocks, previews and icon, and the background names
 * collected along the way are needed by the level conversion and the final copy. Bad input is
 * reported through exceptions, which end the run and may leave the game folder half filled.
 */
#include "GameDataBuilder.h"

#include "Backgrounds.h"
#include "BlockTable.h"
#include "ImageFiles.h"
#include "LevelConverter.h"
#include "LevelPreview.h"
#include "Materials.h"
#include "MusicScore.h"
#include "SoundRecipes.h"
#include "TextSource.h"
#include "WaterArt.h"
#include "WavFile.h"

#include "base/Exception.h"
#include "base/Format.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace Korvo::Assets {

namespace fs = std::filesystem;

namespace {

// Looks at the folder itself, not at its subfolders. The extension includes the dot. A missing
// folder gives an empty list, so asset kinds such as music can be absent without an error.
std::vector<std::string> filesWithExtension(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> paths;
    if (!fs::is_directory(folder)) {
        return paths;
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            paths.push_back(entry.path().string());
        }
    }
    // Directory order differs between machines; sorting keeps the output identical.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// A profile script with every line "--@include <file>" replaced by that file
// of the assets folder, so that the shipped bots share one navigation core
// and still each ship as a single self-contained script.
std::string expandIncludes(const std::string& text, const std::string& assetsFolder,
                           const std::string& origin)
{
    static const std::string DIRECTIVE = "--@include ";
    std::string result;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The line keeps its newline, so untouched lines are copied exactly; a last line without
        // one ends at the end of the text.
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        // Matches at the very start of the line only; an indented directive is copied as ordinary
        // text.
        if (line.rfind(DIRECTIVE, 0) == 0) {
            std::string name = line.substr(DIRECTIVE.size());
            // Drops trailing blanks and line ends, including the carriage return of Windows files.
            // If nothing else is left, npos + 1 is 0 and the name becomes empty, which the file
            // check below refuses because the path is then a folder.
            name.erase(name.find_last_not_of(" \r\n") + 1);
            const std::string path = assetsFolder + "/" + name;
            if (!fs::is_regular_file(path)) {
                KORVO_THROW(DataException, Format("{0}: no file {1} to include") << origin << name);
            }
            // The text is inserted as it is: directives inside it are not expanded. The
            // directive's own newline is gone, so the included file has to bring its final
            // newline.
            result += readFile(path);
        } else {
            result += line;
        }
        start = end;
    }
    return result;
}

} // namespace

GameDataBuilder::GameDataBuilder(const std::string& assetsFolder, const std::string& gameFolder)
    : assets(assetsFolder), game(gameFolder)
{
}

void GameDataBuilder::build()
{
    // Has to come first, since it deletes the folders the later steps write into.
    cleanGeneratedFolders();
    palette.load(source("palette.txt"));
    buildPictures();
    writePictureFolders();
    BlockTable blocks;
    blocks.load(source("blocks.txt"));
    blocks.write(library, game);
    // Conversion needs the loaded block table and the background names from buildPictures, so
    // levels cannot move ahead of those steps.
    for (const std::string& path : filesWithExtension(source("levels"), ".level")) {
        // Only the stem is kept, so cave.level becomes levels/cave.json.
        convertLevel(path, blocks, backgrounds, target("levels/" + fs::path(path).stem().string() + ".json"));
        // Previews are optional; an empty folder name turns them off.
        if (!previewFolder.empty()) {
            makeDirectories(previewFolder);
            writeLevelPreview(path, blocks, library,
                              previewFolder + "/" + fs::path(path).stem().string() + ".tga");
        }
    }
    for (const std::string& path : filesWithExtension(source("sounds"), ".txt")) {
        // One recipe file may hold many sounds, and each recipe names its own output path.
        for (const SynthRecipe& recipe : loadSoundRecipes(path)) {
            writeWav(target(recipe.path), render(recipe));
        }
    }
    for (const std::string& path : filesWithExtension(source("music"), ".score")) {
        writeBinaryFile(target("sound/" + fs::path(path).stem().string() + ".xm"),
                        encodeXm(loadMusicScore(path)));
    }
    copyPlainFiles();
}

void GameDataBuilder::cleanGeneratedFolders()
{
    // Only what the generator owns is removed: data/ keeps persons.json and
    // profiles/ keeps the players' own profiles.
    for (const char* folder : {"textures", "sound", "levels"}) {
        std::error_code error;
        // Removing a folder that does not exist is no error for remove_all, so a first build into
        // an empty game folder works too.
        fs::remove_all(target(folder), error);
        if (error) {
            KORVO_THROW(IoException, Format("Unable to remove {0}: {1}")
                                         << target(folder) << error.message());
        }
    }
    makeDirectories(target("data"));
}

void GameDataBuilder::buildPictures()
{
    // The procedural pictures first, so that drawn ones can be laid over them.
    buildMaterials(source("textures/materials.txt"), palette, library);
    buildWater(source("textures/water.txt"), library);
    backgrounds = buildBackgrounds(source("textures/backgrounds.txt"), library);
    // Art files load in sorted order, after the procedural pictures they may build on.
    for (const std::string& path : filesWithExtension(source("art"), ".art")) {
        loadArtFile(path, palette, library);
    }
}

// Relies on buildPictures having filled the library, because the outputs list pictures by name.
void GameDataBuilder::writePictureFolders()
{
    std::set<std::string> written;
    for (const ArtLibrary::Output& output : library.getOutputs()) {
        // insert reports false for a folder seen before. Both lists would number from 000, so the
        // second would overwrite the first.
        if (!written.insert(output.folder).second) {
            KORVO_THROW(DataException, Format("{0}: folder {1} is written twice")
                                           << output.origin << output.folder);
        }
        makeDirectories(target(output.folder));
        for (std::size_t i = 0; i < output.names.size(); i++) {
            // Checked before get so that the message can name the art file that asked for the
            // picture.
            if (!library.has(output.names[i])) {
                KORVO_THROW(DataException, Format("{0}: unknown picture {1}")
                                               << output.origin << output.names[i]);
            }
            const ArtLibrary::Picture& picture = library.get(output.names[i]);
            // The position in the list becomes the frame number, so the eighth name is saved as
            // 007.tga and reordering names changes the animation.
            std::string name = Format("{0}/{1,3|0}.tga") << output.folder << i;
            writeTga(target(name), picture.raster.scaled(picture.scale));
        }
    }
}

void GameDataBuilder::copyPlainFiles()
{
    writeTextFile(target("data/config.script"), readFile(source("config.script")));
    // The art must define a picture named icon. The bitmap is enlarged by its scale, while the SVG
    // takes the raster as drawn.
    const ArtLibrary::Picture& icon = library.get("icon");
    writeBmp(target("data/korvo_icon.bmp"), icon.raster.scaled(icon.scale));
    writeSvg(target("data/korvo_icon.svg"), icon.raster);
    // The example profiles and the bots are copied over the players' own; any
    // other profile folder in the game directory is left alone.
    for (const auto& entry : fs::directory_iterator(source("profiles"))) {
        if (!entry.is_directory()) {
            continue;
        }
        for (const std::string& file : filesWithExtension(entry.path().string(), ".json")) {
            std::string name = entry.path().filename().string() + "/" + fs::path(file).filename().string();
            writeTextFile(target("profiles/" + name), readFile(file));
        }
        for (const std::string& file : filesWithExtension(entry.path().string(), ".lua")) {
            std::string name = entry.path().filename().string() + "/" + fs::path(file).filename().string();
            // Scripts go through expandIncludes, with names resolved from the assets folder rather
            // than the profile's own; file is passed for the error message.
            writeTextFile(target("profiles/" + name), expandIncludes(readFile(file), assets, file));
        }
    }
    for (const std::string& name : backgrounds) {
        // The prefix must match the key buildBackgrounds used; the name already ends in .tga, so
        // it serves directly as the file name.
        const ArtLibrary::Picture& picture = library.get("background:" + name);
        writeTga(target("textures/backgrounds/" + name), picture.raster.scaled(picture.scale));
    }
}

} // namespace Korvo::Assets

#pragma once

#include "base/Color.h"
#include "base/Image.h"
#include "base/Util.h"
#include "base/math/Matrix.h"
#include "console/Console.h"
#include "platform/Sound.h"
#include "platform/TextureManager.h"
#include "renderer/Renderer.h"
#include "world/GameResources.h"
#include "world/GameSettings.h"

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace Korvo::Bench {

// Takes the pictures the resources upload and draws nothing: benchmarks of
// the simulation never draw.
class NullRenderer : public Renderer
{
public:
    void initialize() override {}
    Info getInfo() override { return Info(); }
    std::uint32_t createTexture(int, int, const void*, int, TextureFilter, bool) override
    {
        return ++textures;
    }
    void setTextureFilter(std::uint32_t, TextureFilter) override {}
    void freeTexture(std::uint32_t) override {}
    void readScreenData(int, int, Image&) override {}
    void setViewport(int, int, int, int) override {}
    void setProjectionMatrix(const Matrix&) override {}
    Matrix getProjectionMatrix() const override { return Matrix::IDENTITY; }
    void setViewMatrix(const Matrix&) override {}
    Matrix getViewMatrix() const override { return Matrix::IDENTITY; }
    void setModelMatrix(const Matrix&) override {}
    Matrix getModelMatrix() const override { return Matrix::IDENTITY; }
    void enableFaceCulling(bool) override {}
    void enableWireframe(bool) override {}
    void enableDepthTest(bool) override {}
    void enableDepthWrite(bool) override {}
    void setBlendFunc(BlendFunc) override {}
    void clearBuffers() override {}
    void triangle(const Vector&, const Vector&, const Vector&, const Color&) override {}
    void triangle(const Vector&, const Vector&, const Vector&, const Vector&, const Vector&, const Vector&,
                  const Material&) override
    {
    }
    void point(const Vector&, float, const Color&) override {}
    void line(const Vector&, const Vector&, float, const Color&) override {}

private:
    std::uint32_t textures = 0;
};

// Makes a renderer that draws nothing the program's renderer, for the rest of
// the run: the texture managers of the benchmarks give their pictures back to
// it when the program ends.
inline void useNullRenderer()
{
    static NullRenderer renderer;
    globRenderer = &renderer;
}

// What the shared resources need beyond empty folders: one picture per bonus
// kind and the generic one, the fighter template folder, and the weapons'
// folders, which may stay empty.
inline void writeResourcePictures(const std::filesystem::path& root)
{
    std::filesystem::create_directories(root / "textures/bonus");
    for (int picture = 0; picture < 14; ++picture) {
        Image image;
        image.width = 1;
        image.height = 1;
        image.data.assign(1, Color::WHITE);
        Util::saveTarga((root / ("textures/bonus/" + std::to_string(100 + picture) + ".tga")).string(),
                        image);
    }
    std::filesystem::create_directories(root / "textures/man");
    for (int number = 0; number < 17; ++number) {
        const std::string folder =
            "textures/weapon/" + std::string(number < 10 ? "00" : "0") + std::to_string(number);
        for (const char* part : {"/boom", "/gun", "/shot"}) {
            std::filesystem::create_directories(root / (folder + part));
        }
    }
}

inline void writeFile(const std::filesystem::path& path, const std::string& content)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
    if (!out) {
        throw std::runtime_error("Unable to write " + path.string());
    }
}

// A game directory in a temporary folder, made the working directory, with the
// given block definitions and level (as "levels/largest.json"), the few
// pictures the resources insist on and otherwise empty folders, and the shared
// resources loaded from it. Nothing is drawn and no sound is played.
class BenchGame
{
public:
    BenchGame(const char* blocks, const std::string& level)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("Unable to create a temporary directory");
        }
        root = pattern;
        writeFile(root / "data/blocks.json", blocks);
        writeFile(root / "levels/largest.json", level);
        for (const char* folder :
             {"textures/blocks", "textures/explosion", "textures/bonus", "textures/elevator",
              "textures/backgrounds", "textures/fire/000", "textures/fire/001", "textures/water"}) {
            std::filesystem::create_directories(root / folder);
        }
        writeResourcePictures(root);
        useNullRenderer();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(root);
        // No device to play on: the sound layer stays silent and loads nothing.
        setenv("SDL_AUDIODRIVER", "korvo-bench-silence", 1);
        sound = std::make_unique<Sound>(1, console);
        textures = std::make_unique<TextureManager>(".tga");
        resources = std::make_unique<GameResources>();
        resources->load(console, *textures, *sound);
    }

    ~BenchGame()
    {
        // The weapon kinds give their pictures back to the texture manager, so
        // the resources go first.
        resources.reset();
        textures.reset();
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
        std::filesystem::remove_all(root, ignored);
    }

    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    Console console{0};
    GameSettings settings;
    std::unique_ptr<GameResources> resources;

private:
    std::filesystem::path root;
    std::filesystem::path previous;
    std::unique_ptr<Sound> sound;
    std::unique_ptr<TextureManager> textures;
};

} // namespace Korvo::Bench

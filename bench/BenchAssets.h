#pragma once

#include "Color.h"
#include "Image.h"
#include "Util.h"
#include "math/Matrix.h"
#include "renderer/Renderer.h"

#include <cstdint>
#include <filesystem>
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

} // namespace Korvo::Bench

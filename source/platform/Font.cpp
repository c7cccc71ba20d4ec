#include "platform/Font.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "base/Log.h"
#include "platform/LruFontCache.h"
#include "renderer/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <vector>

namespace Korvo {

namespace {

void freeTexture(const Texture& texture)
{
    if (globRenderer != nullptr && texture.id != 0) {
        globRenderer->freeTexture(texture.id);
    }
}

struct SurfaceDeleter
{
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace

void Font::Closer::operator()(_TTF_Font* handle) const
{
    TTF_CloseFont(handle);
}

Font::Font() = default;

Font::~Font()
{
    dispose();
}

void Font::load(const std::string& fontFile, Log& console)
{
    dispose();
    console.printLine(Format("...loading font: {0}") << fontFile);
    font.reset(TTF_OpenFont(fontFile.c_str(), POINT_SIZE));
    if (!font) {
        KORVO_THROW(FontException, Format("Unable to load font {0} due to error: {1}")
                                       << fontFile << TTF_GetError());
    }
}

void Font::dispose()
{
    for (const Texture& texture : LruFontCache::global().clear()) {
        freeTexture(texture);
    }
    font.reset();
}

Texture Font::getTexture(const std::string& text) const
{
    LruFontCache& cache = LruFontCache::global();
    if (const Texture* cached = cache.find(text)) {
        return *cached;
    }
    if (text.empty()) {
        return Texture();
    }
    const Texture texture = renderText(text);
    if (const auto evicted = cache.insert(text, texture)) {
        freeTexture(evicted->texture);
    }
    return texture;
}

Texture Font::renderText(const std::string& text) const
{
    if (!font) {
        KORVO_THROW(FontException, Format("Unable to render text without a font: {0}") << text);
    }
    const SDL_Color white = {255, 255, 255, 255};
    const Surface rendered(TTF_RenderText_Blended(font.get(), text.c_str(), white));
    if (!rendered) {
        KORVO_THROW(FontException, Format("Unable to render text due to error: {0}") << TTF_GetError());
    }
    // Bytes red, green, blue, alpha in memory, whatever the machine's byte order.
    const Surface pixels(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!pixels) {
        KORVO_THROW(FontException, Format("Unable to render text due to error: {0}") << SDL_GetError());
    }

    // The renderer takes rows of exactly width pixels; a surface may pad them.
    const std::size_t rowBytes = std::size_t(pixels->w) * 4;
    std::vector<std::uint8_t> data(rowBytes * std::size_t(pixels->h));
    const auto* source = static_cast<const std::uint8_t*>(pixels->pixels);
    for (int row = 0; row < pixels->h; ++row) {
        std::memcpy(data.data() + rowBytes * std::size_t(row), source + std::size_t(pixels->pitch) * row,
                    rowBytes);
    }

    Texture texture;
    texture.id =
        globRenderer->createTexture(pixels->w, pixels->h, data.data(), 4, TextureFilter::Linear, true);
    return texture;
}

void Font::print(int x, int y, const Color& color, const std::string& text) const
{
    if (text.empty()) {
        return;
    }
    draw(Vector(float(x), float(y), 0), Vector(8.0f * float(text.size()), 16.0f, 0), color, text);
}

void Font::print(float x, float y, float z, const Color& color, const std::string& text, float fontSize) const
{
    if (text.empty()) {
        return;
    }
    draw(Vector(x, y, z), Vector(0.5f * fontSize * float(text.size()), fontSize, 0), color, text);
}

void Font::draw(const Vector& position, const Vector& size, const Color& color, const std::string& text) const
{
    Material material;
    material.texture = getTexture(text);
    material.color = color;
    material.alphaTest = false;

    globRenderer->setBlendFunc(Renderer::BlendFunc::SrcAlpha);
    // The rendered text has its top row first.
    globRenderer->quadXY(position, size, Vector(0, 1, 0), Vector(1, -1, 0), material);
    globRenderer->setBlendFunc(Renderer::BlendFunc::None);
}

int Font::getTextWidth(const std::string& text, int fontSize)
{
    return fontSize * int(text.size()) / 2;
}

float Font::getTextWidth(const std::string& text, float fontSize)
{
    return 0.5f * fontSize * float(text.size());
}

} // namespace Korvo

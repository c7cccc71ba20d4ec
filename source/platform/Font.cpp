/*
 * Turns strings into textured quads. The print forms cut the text and size the quad, draw fetches
 * a texture through getTexture, and that comes from the program-wide LruFontCache or, on a miss,
 * from renderText. Because the cache is shared, load or dispose on one Font empties it for other
 * Font objects too. A font has to be loaded before uncached text is drawn, and drawing needs
 * globRenderer, while freeing textures copes without it.
 */
#include "platform/Font.h"

#include "base/Exception.h"
#include "base/File.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Utf8.h"
#include "platform/LruFontCache.h"
#include "renderer/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <vector>

namespace Korvo {

namespace {

// The renderer may already be gone when a Font is destroyed, so this does nothing then. Id 0
// stands for no texture and is skipped.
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
    // Must come before fontData is replaced, since an open font still reads from the old bytes. It
    // also means that a failed load leaves no font at all, not the previous one.
    dispose();
    console.printLine(Format("...loading font: {0}") << fontFile);
    // Read through the file layer, which opens only a regular file and never
    // waits on a FIFO or device put in the font's place.
    try {
        fontData = File::readAll(fontFile, MAX_FONT_FILE_SIZE);
    } catch (const Exception& e) {
        KORVO_THROW(FontException, Format("Unable to load font {0} due to error: {1}")
                                       << fontFile << e.getMessage());
    }
    // SDL does not copy the memory, so fontData has to stay unchanged until the font is closed.
    // The size limit of 67108864 bytes keeps the cast to int exact.
    SDL_RWops* source = SDL_RWFromConstMem(fontData.data(), int(fontData.size()));
    // The 1 hands source to TTF_OpenFontRW, which closes it even when opening fails, so the error
    // path below has nothing to free.
    font.reset(source != nullptr ? TTF_OpenFontRW(source, 1, POINT_SIZE) : nullptr);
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
    // The font is closed before its bytes are cleared, because it reads from them while open.
    font.reset();
    fontData.clear();
}

Texture Font::getTexture(const std::string& whole) const
{
    // Only the shown part is kept as the key; a huge text is hashed once here.
    const std::string text = Utf8::prefix(whole, MAX_TEXT_CHARACTERS);
    LruFontCache& cache = LruFontCache::global();
    if (const Texture* cached = cache.find(text)) {
        return *cached;
    }
    if (text.empty()) {
        return Texture();
    }
    const Texture texture = renderText(text);
    // The cache does not free textures itself: whatever an insert pushes out is handed back and
    // freed here. An empty texture from a failed render is cached as well, so the same text is not
    // rendered again on the next draw.
    if (const auto evicted = cache.insert(text, texture)) {
        freeTexture(evicted->texture);
    }
    return texture;
}

std::string Font::shownText(const std::string& text) const
{
    if (!font) {
        KORVO_THROW(FontException, Format("Unable to render text without a font: {0}")
                                       << Utf8::prefix(text, MAX_TEXT_CHARACTERS));
    }
    const char32_t mark = TTF_GlyphIsProvided32(font.get(), Utf8::REPLACEMENT) ? Utf8::REPLACEMENT : U'?';
    std::string shown;
    for (char32_t codePoint : Utf8::decode(Utf8::prefix(text, MAX_TEXT_CHARACTERS))) {
        // Control characters have no glyph of their own; the TrueType layer
        // would draw its empty box or nothing.
        const bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
        const bool missing = control || !TTF_GlyphIsProvided32(font.get(), codePoint);
        // One character goes out for each one that came in, so the cell count of the print forms
        // still fits. In a font without U+FFFD, "A", tab, "B" becomes "A?B".
        Utf8::append(shown, missing ? mark : codePoint);
    }
    return shown;
}

Texture Font::renderText(const std::string& text) const
{
    std::string shown = shownText(text);
    int width = 0;
    // With 512 glyphs of 20 pixels the width is 10240, over the limit of 8192, and 409 of them fit
    // (8180 pixels). TTF_MeasureUTF8 counts characters, not bytes, which is why the cut goes
    // through Utf8::prefix.
    if (TTF_SizeUTF8(font.get(), shown.c_str(), &width, nullptr) == 0 && width > MAX_TEXTURE_WIDTH) {
        int extent = 0;
        int count = 0;
        if (TTF_MeasureUTF8(font.get(), shown.c_str(), MAX_TEXTURE_WIDTH, &extent, &count) == 0) {
            shown = Utf8::prefix(shown, static_cast<std::size_t>(count));
        }
    }
    const SDL_Color white = {255, 255, 255, 255};
    // The one failure left is a text of no width; it shows as nothing.
    const Surface rendered(TTF_RenderUTF8_Blended(font.get(), shown.c_str(), white));
    if (!rendered) {
        return Texture();
    }
    // Bytes red, green, blue, alpha in memory, whatever the machine's byte order.
    const Surface pixels(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!pixels) {
        return Texture();
    }

    // The renderer takes rows of exactly width pixels; a surface may pad them.
    const std::size_t rowBytes = std::size_t(pixels->w) * 4;
    std::vector<std::uint8_t> data(rowBytes * std::size_t(pixels->h));
    const auto* source = static_cast<const std::uint8_t*>(pixels->pixels);
    // The source advances by pitch and the target by rowBytes: at a width of 5 pixels 20 bytes are
    // copied per row, whatever padding follows them.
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
    const std::string cut = Utf8::prefix(text, MAX_TEXT_CHARACTERS);
    // Uses the length of the cut text, so that quad and texture cover the same characters: "Score"
    // gets 40 x 16 pixels.
    draw(Vector(float(x), float(y), 0), Vector(8.0f * float(Utf8::length(cut)), 16.0f, 0), color, cut);
}

void Font::print(float x, float y, float z, const Color& color, const std::string& text, float fontSize) const
{
    if (text.empty()) {
        return;
    }
    const std::string cut = Utf8::prefix(text, MAX_TEXT_CHARACTERS);
    draw(Vector(x, y, z), Vector(0.5f * fontSize * float(Utf8::length(cut)), fontSize, 0), color, cut);
}

void Font::draw(const Vector& position, const Vector& size, const Color& color, const std::string& text) const
{
    Material material;
    // Throws when the text is not cached and no font is loaded; done first, it leaves the blend
    // state untouched in that case. The texture is white and cached by text alone, so one texture
    // serves different colors.
    material.texture = getTexture(text);
    material.color = color;
    material.alphaTest = false;

    globRenderer->setBlendFunc(Renderer::BlendFunc::SrcAlpha);
    // The rendered text has its top row first.
    globRenderer->quadXY(position, size, Vector(0, 1, 0), Vector(1, -1, 0), material);
    globRenderer->setBlendFunc(Renderer::BlendFunc::None);
}

std::size_t Font::printedLength(const std::string& text)
{
    // Cuts as the print forms do, so measured and drawn widths agree: 600 characters count as 512.
    return Utf8::length(Utf8::prefix(text, MAX_TEXT_CHARACTERS));
}

int Font::getTextWidth(const std::string& text, int fontSize)
{
    // Multiplies before halving to lose less: 3 characters at size 15 give 45 / 2 = 22, where
    // halving first would give 21. The float form gives 22.5.
    return fontSize * int(printedLength(text)) / 2;
}

float Font::getTextWidth(const std::string& text, float fontSize)
{
    return 0.5f * fontSize * float(printedLength(text));
}

} // namespace Korvo

#pragma once

#include "base/Color.h"
#include "base/Texture.h"
#include "base/math/Vector.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The TrueType layer's font type, declared here so that users of Font do not
// see the platform headers.
struct _TTF_Font;

namespace Korvo {

class Log;

// Text drawn from a TrueType font. Every text is rendered once into a texture
// and kept in the program's text cache (LruFontCache); drawing stretches that
// texture so that each character is half as wide as the line is high.
class Font
{
public:
    static constexpr int POINT_SIZE = 32;
    // A font file larger than this is refused before it is read.
    static constexpr std::uint64_t MAX_FONT_FILE_SIZE = 64u << 20;
    // Longer texts are cut to this many characters: no line of the game is
    // that wide on any screen, and a script's error text of a megabyte
    // would otherwise ask the TrueType layer for a surface it cannot make.
    static constexpr std::size_t MAX_TEXT_CHARACTERS = 512;
    // The widest texture a text is rendered into, within what every OpenGL
    // driver we meet accepts; a text of very wide glyphs is cut to fit.
    static constexpr int MAX_TEXTURE_WIDTH = 8192;

    Font();
    ~Font();

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Drops any previous font with the whole text cache, then opens the file.
    void load(const std::string& fontFile, Log& console);
    // Frees every cached text and closes the font; does nothing the second time.
    void dispose();
    bool isLoaded() const { return font != nullptr; }

    // The cached texture of text, rendered on first use. An empty text has
    // nothing to render and gives an empty texture.
    Texture getTexture(const std::string& text) const;
    // Renders text (UTF-8) white on transparent into a new texture that no
    // texture manager owns (key 0). A character the font has no glyph for,
    // a control character or a broken byte shows as a replacement mark, so
    // every character keeps its cell. A text that cannot be rendered at all
    // (only characters without width) gives an empty texture.
    Texture renderText(const std::string& text) const;
    // What renderText draws of text: at most MAX_TEXT_CHARACTERS characters,
    // each missing glyph replaced by the mark (U+FFFD, or "?" in a font
    // without it).
    std::string shownText(const std::string& text) const;

    // Both forms give every character (not byte) one cell and cut a text to
    // MAX_TEXT_CHARACTERS characters.
    // Fixed cells of 8 x 16 pixels; (x, y) is the bottom-left corner.
    void print(int x, int y, const Color& color, const std::string& text) const;
    // Characters fontSize high and half as wide.
    void print(float x, float y, float z, const Color& color, const std::string& text, float fontSize) const;

    static int getTextWidth(const std::string& text, int fontSize);
    static float getTextWidth(const std::string& text, float fontSize);
    // The characters a print form gives cells to.
    static std::size_t printedLength(const std::string& text);

private:
    struct Closer
    {
        void operator()(_TTF_Font* handle) const;
    };

    void draw(const Vector& position, const Vector& size, const Color& color, const std::string& text) const;

    // The font file's bytes: the TrueType layer reads glyphs from them for as
    // long as the font is open.
    std::string fontData;
    std::unique_ptr<_TTF_Font, Closer> font;
};

} // namespace Korvo

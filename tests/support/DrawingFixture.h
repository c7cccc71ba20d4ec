#pragma once

#include "console/Console.h"
#include "platform/Font.h"
#include "platform/LruFontCache.h"
#include "renderer/Renderer.h"
#include "support/RecordingRenderer.h"

#include <SDL_ttf.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Korvo::Testing {

// The file the build copies into the game as its font (cmake/Assets.cmake).
inline const char* const TEST_FONT_FILE = KORVO_FONT_FILE;

// Makes a recording renderer the program's renderer for the lifetime of the object.
class RendererScope
{
public:
    RendererScope() : previous(globRenderer) { globRenderer = &renderer; }
    ~RendererScope() { globRenderer = previous; }
    RendererScope(const RendererScope&) = delete;
    RendererScope& operator=(const RendererScope&) = delete;

    RecordingRenderer renderer;

private:
    Renderer* previous;
};

// The TrueType layer, started for as long as the object lives.
class TrueTypeScope
{
public:
    TrueTypeScope()
    {
        if (TTF_Init() != 0) {
            throw std::runtime_error(TTF_GetError());
        }
    }
    ~TrueTypeScope() { TTF_Quit(); }
    TrueTypeScope(const TrueTypeScope&) = delete;
    TrueTypeScope& operator=(const TrueTypeScope&) = delete;
};

// One text drawn by Font::print, as the renderer saw it.
struct PrintedText
{
    // Empty when the text is no longer in the text cache.
    std::string text;
    Vector position;
    Vector size;
    Color color;
    std::uint32_t texture = 0;
};

// A recording renderer and the test font, with an empty text cache.
class DrawingFixture
{
public:
    DrawingFixture() : log(Console::EXPAND_VARIABLES)
    {
        font.load(TEST_FONT_FILE, log);
        scope.renderer.clear();
    }
    ~DrawingFixture() { font.dispose(); }

    RecordingRenderer& renderer() { return scope.renderer; }

    // The texts printed since the renderer's log was last cleared, in order;
    // each is recognised by its texture in the text cache.
    std::vector<PrintedText> printed() const
    {
        std::vector<PrintedText> result;
        for (const RecordingRenderer::Call& call : scope.renderer.calls("quadXY")) {
            if (call.depth != 0 || !call.textured) {
                continue;
            }
            PrintedText text;
            text.position = call.vectors[0];
            text.size = call.vectors[1];
            text.color = call.color;
            text.texture = call.texture;
            for (const LruFontCache::Entry& entry : LruFontCache::global().getEntries()) {
                if (entry.texture.id == call.texture) {
                    text.text = entry.text;
                }
            }
            result.push_back(text);
        }
        return result;
    }

    // The flat quads drawn, in order.
    std::vector<RecordingRenderer::Call> flatQuads() const
    {
        std::vector<RecordingRenderer::Call> result;
        for (const RecordingRenderer::Call& call : scope.renderer.calls("quadXY")) {
            if (call.depth == 0 && !call.textured) {
                result.push_back(call);
            }
        }
        return result;
    }

private:
    TrueTypeScope trueType;
    RendererScope scope;
    Console log;

public:
    Font font;
};

} // namespace Korvo::Testing

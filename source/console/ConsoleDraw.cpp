#include "console/Console.h"

#include "base/Color.h"
#include "base/Utf8.h"
#include "base/math/Vector.h"
#include "platform/Font.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace Korvo {

namespace {

const Color BACKGROUND(238, 221, 0, 255);
const Color INK(0, 0, 0, 255);
const Color SEPARATOR(255, 0, 0, 255);

// Every position assumes cells of this size, whatever the font's real shapes.
constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 16;

constexpr const char* INSERT_CURSOR = "_";
// A full block, which fills the cell of the character it covers.
constexpr const char* OVERWRITE_CURSOR = "\u2588";

long processMillis()
{
    return long(std::clock() / (CLOCKS_PER_SEC / 1000));
}

} // namespace

void Console::render(int width, int height, const Font& font)
{
    render(width, height, font, processMillis());
}

void Console::render(int width, int height, const Font& font, long clockMillis)
{
    if (!visible) {
        return;
    }
    const int cells = std::max(1, width / CELL_WIDTH);
    if (cells != charsPerLine) {
        charsPerLine = cells;
        setInputScroll();
        scroll = 0;
    }

    const int panelHeight = show * CELL_HEIGHT + 34;
    globRenderer->quadXY(Vector(0, float(height - panelHeight), 0),
                         Vector(float(width), float(panelHeight), 0), BACKGROUND);
    globRenderer->quadXY(Vector(0, float(height - panelHeight - 3), 0), Vector(float(width), 3, 0), INK);

    renderLog(height, font);

    const int logBottom = height - show * CELL_HEIGHT;
    font.print(0, logBottom - CELL_HEIGHT, SEPARATOR,
               std::string(std::size_t(charsPerLine), scroll > 0 ? '^' : '='));

    const int inputY = logBottom - 2 * CELL_HEIGHT;
    const std::size_t shownFrom = Utf8::offset(input, std::size_t(inputScroll));
    font.print(0, inputY, INK, (inputScroll > 0 ? "<" : "]") + input.substr(shownFrom));
    if (clockMillis % 1000 > 500) {
        font.print((cursor - inputScroll + 1) * CELL_WIDTH, inputY, INK,
                   overwrite ? OVERWRITE_CURSOR : INSERT_CURSOR);
    }
}

// Walks the log from the newest line back, wrapping long lines into rows of
// charsPerLine characters, and draws the rows from the bottom of the panel
// upwards until one has reached the top of the screen. Rows count characters,
// not bytes, so a row never ends inside one.
void Console::renderLog(int height, const Font& font) const
{
    // Positions count bytes of the stored text, oldest first.
    const int stored = bufFull ? BUFFER_SIZE : bufPos;
    const int oldest = bufFull ? bufPos : 0;
    auto at = [&](int position) { return text[std::size_t((oldest + position) % BUFFER_SIZE)]; };

    // Once the ring has run over, the oldest character may have lost its
    // first bytes; what is left of it is not shown.
    int first = 0;
    while (bufFull && first < 3 && first < stored && (static_cast<unsigned char>(at(first)) & 0xC0) == 0x80) {
        ++first;
    }

    int lineEnd = stored;
    while (lineEnd > first && at(lineEnd - 1) == '\n') {
        --lineEnd;
    }
    if (lineEnd == first) {
        return;
    }

    int rowNumber = 0;
    int y = height - show * CELL_HEIGHT;
    std::string line;
    std::vector<std::size_t> rowStarts;
    for (;;) {
        int lineStart = lineEnd;
        while (lineStart > first && at(lineStart - 1) != '\n') {
            --lineStart;
        }
        line.clear();
        for (int position = lineStart; position < lineEnd; ++position) {
            line += at(position);
        }
        rowStarts.assign(1, 0);
        int characters = 0;
        for (std::size_t byte = 0; byte < line.size(); byte += Utf8::characterSize(line, byte)) {
            if (characters > 0 && characters % charsPerLine == 0) {
                rowStarts.push_back(byte);
            }
            ++characters;
        }
        rowStarts.push_back(line.size());

        for (std::size_t r = rowStarts.size() - 1; r-- > 0; ++rowNumber) {
            if (rowNumber < scroll) {
                continue;
            }
            font.print(0, y, INK, line.substr(rowStarts[r], rowStarts[r + 1] - rowStarts[r]));
            if (y >= height) {
                return;
            }
            y += CELL_HEIGHT;
        }

        if (lineStart == first) {
            return;
        }
        lineEnd = lineStart - 1;
    }
}

} // namespace Korvo

#include "console/Console.h"

#include "base/Color.h"
#include "base/math/Vector.h"
#include "platform/Font.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <ctime>

namespace Korvo {

namespace {

const Color BACKGROUND(238, 221, 0, 255);
const Color INK(0, 0, 0, 255);
const Color SEPARATOR(255, 0, 0, 255);

// Every position assumes cells of this size, whatever the font's real shapes.
constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 16;

constexpr char INSERT_CURSOR = '_';
constexpr char OVERWRITE_CURSOR = char(219);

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
    const std::size_t shownFrom = std::min(std::size_t(inputScroll), input.size());
    font.print(0, inputY, INK, (inputScroll > 0 ? "<" : "]") + input.substr(shownFrom));
    if (clockMillis % 1000 > 500) {
        font.print((cursor - inputScroll + 1) * CELL_WIDTH, inputY, INK,
                   std::string(1, overwrite ? OVERWRITE_CURSOR : INSERT_CURSOR));
    }
}

// Walks the log from the newest line back, wrapping long lines into rows of
// charsPerLine characters, and draws the rows from the bottom of the panel
// upwards until one has reached the top of the screen.
void Console::renderLog(int height, const Font& font) const
{
    // Positions count characters of the stored text, oldest first.
    const int stored = bufFull ? BUFFER_SIZE : bufPos;
    const int oldest = bufFull ? bufPos : 0;
    auto at = [&](int position) { return text[std::size_t((oldest + position) % BUFFER_SIZE)]; };

    int lineEnd = stored;
    while (lineEnd > 0 && at(lineEnd - 1) == '\n') {
        --lineEnd;
    }
    if (lineEnd == 0) {
        return;
    }

    int rowNumber = 0;
    int y = height - show * CELL_HEIGHT;
    std::string row;
    for (;;) {
        int lineStart = lineEnd;
        while (lineStart > 0 && at(lineStart - 1) != '\n') {
            --lineStart;
        }
        const int length = lineEnd - lineStart;
        const int rows = length == 0 ? 1 : (length + charsPerLine - 1) / charsPerLine;

        for (int r = rows - 1; r >= 0; --r, ++rowNumber) {
            if (rowNumber < scroll) {
                continue;
            }
            const int from = lineStart + r * charsPerLine;
            const int to = std::min(from + charsPerLine, lineEnd);
            row.clear();
            for (int position = from; position < to; ++position) {
                row += at(position);
            }
            font.print(0, y, INK, row);
            if (y >= height) {
                return;
            }
            y += CELL_HEIGHT;
        }

        if (lineStart == 0) {
            return;
        }
        lineEnd = lineStart - 1;
    }
}

} // namespace Korvo

/*
 * Collects the TGA pictures of each folder below textures and draws them with labels and frame
 * numbers on one large sheet. Pictures are loaded first and grouped by folder, with one cell size
 * per group taken from its first picture. A single layout routine then runs twice, once without a
 * sheet to find the height and once to draw, so both passes must arrive at the same positions.
 * Small helpers draw the text, the checkered ground and the scaled pictures.
 */
#include "ContactSheet.h"

#include "ImageFiles.h"
#include "Raster.h"

#include "base/Exception.h"
#include "base/Format.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace Korvo::Assets {

namespace {

// Edge of a standard cell in pixels; large and wide pictures get multiples of it.
const int CELL = 64;
const int SHEET_WIDTH = 1800;
// Room for one text line. Text at size 2 is 10 pixels high, so even the captions set 3 pixels
// lower stay within it.
const int LABEL_HEIGHT = 16;
const int GAP = 6;

// A 3 × 5 font for the labels, one string of 15 bits per character.
const std::map<char, const char*> GLYPHS = {
    {'A', "010101111101101"}, {'B', "110101110101110"}, {'C', "011100100100011"}, {'D', "110101101101110"},
    {'E', "111100110100111"}, {'F', "111100110100100"}, {'G', "011100101101011"}, {'H', "101101111101101"},
    {'I', "111010010010111"}, {'J', "001001001101010"}, {'K', "101101110101101"}, {'L', "100100100100111"},
    {'M', "101111111101101"}, {'N', "110101101101101"}, {'O', "010101101101010"}, {'P', "110101110100100"},
    {'Q', "010101101110011"}, {'R', "110101110101101"}, {'S', "011100010001110"}, {'T', "111010010010010"},
    {'U', "101101101101111"}, {'V', "101101101101010"}, {'W', "101101111111101"}, {'X', "101101010101101"},
    {'Y', "101101010010010"}, {'Z', "111001010100111"}, {'0', "111101101101111"}, {'1', "010110010010111"},
    {'2', "110001010100111"}, {'3', "110001010001110"}, {'4', "101101111001001"}, {'5', "111100110001110"},
    {'6', "011100111101111"}, {'7', "111001010010010"}, {'8', "111101111101111"}, {'9', "111101111001110"},
    {'/', "001001010100100"}, {'-', "000000111000000"}, {'_', "000000000000111"}, {'.', "000000000000010"},
    {' ', "000000000000000"}, {'(', "010100100100010"}, {')', "010001001001010"}, {'X', "101101010101101"}};

// Each character advances by four units, three for the glyph and one for the gap, which is 8
// pixels at size 2. Characters without a glyph leave a blank of that width, so the text length
// stays predictable.
void drawText(Raster& sheet, int x, int y, const std::string& text, const Color& color, int size)
{
    for (char raw : text) {
        // The font has capitals only. The cast matters because toupper is undefined for negative
        // char values.
        char c = char(std::toupper(static_cast<unsigned char>(raw)));
        auto glyph = GLYPHS.find(c);
        if (glyph != GLYPHS.end()) {
            for (int i = 0; i < 15; i++) {
                if (glyph->second[i] == '1') {
                    // Bits run row by row, three to a row: bit 7 is column 1 of row 2, the centre.
                    sheet.fillRect(x + (i % 3) * size, y + (i / 3) * size, size, size, color);
                }
            }
        }
        x += 4 * size;
    }
}

Raster fitted(const Raster& image, int maxWidth, int maxHeight)
{
    // Nearest sampling either way, so the pixels stay visible as they are.
    float factor =
        std::min(float(maxWidth) / float(image.getWidth()), float(maxHeight) / float(image.getHeight()));
    // Very thin pictures could round down to nothing, so each side keeps at least one pixel.
    int w = std::max(1, int(float(image.getWidth()) * factor));
    int h = std::max(1, int(float(image.getHeight()) * factor));
    Raster result(w, h);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            // The clamp catches rounding in the division, which could otherwise point one past the
            // last column or row.
            result.at(x, y) = image.at(std::min(image.getWidth() - 1, int(float(x) / factor)),
                                       std::min(image.getHeight() - 1, int(float(y) / factor)));
        }
    }
    return result;
}

void checkerboard(Raster& sheet, int x0, int y0, int w, int h)
{
    for (int y = y0; y < y0 + h; y++) {
        for (int x = x0; x < x0 + w; x++) {
            // Squares are counted from the corner of the cell, not of the sheet, so the pattern
            // begins the same way in each cell.
            bool dark = (((x - x0) / 8) + ((y - y0) / 8)) % 2 == 0;
            sheet.set(x, y, dark ? Color(58, 62, 74) : Color(78, 82, 96));
        }
    }
}

// One group on the sheet. All its pictures share the cell size, so frames line up in columns.
struct Folder
{
    std::string label;
    std::vector<Raster> images;
    int cellWidth = CELL;
    int cellHeight = CELL;
};

} // namespace

void writeContactSheet(const std::string& gameFolder, const std::string& outputPath)
{
    namespace fs = std::filesystem;
    std::vector<std::string> folders;
    // The iteration yields what lies below textures but not that folder itself, so pictures placed
    // directly in it do not appear.
    for (const auto& entry : fs::recursive_directory_iterator(gameFolder + "/textures")) {
        if (entry.is_directory()) {
            folders.push_back(entry.path().string());
        }
    }
    std::sort(folders.begin(), folders.end());

    std::vector<Folder> rows;
    for (const std::string& path : folders) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path)) {
            if (entry.path().extension() == ".tga") {
                names.push_back(entry.path().string());
            }
        }
        // Skipping folders without pictures, such as pure parents, also makes the front call below
        // valid.
        if (names.empty()) {
            continue;
        }
        // Iteration order is unspecified. Sorting as text gives numeric order because frame names
        // are padded with zeros.
        std::sort(names.begin(), names.end());
        Folder folder;
        folder.label = fs::relative(path, fs::path(gameFolder) / "textures").string() +
                       (Format(" ({0})") << names.size()).str();
        for (const std::string& name : names) {
            folder.images.push_back(readTga(name));
        }
        const Raster& first = folder.images.front();
        if (first.getWidth() > 2 * CELL || first.getHeight() > 2 * CELL) {
            folder.cellWidth = 5 * CELL;
            // Keeps the proportions of the first picture: 1280 by 720 gives a cell of 320 by 180.
            // Very flat pictures still get the standard height.
            folder.cellHeight = std::max(CELL, 5 * CELL * first.getHeight() / first.getWidth());
        } else {
            // Whole-number division widens the cell for strips: 96 by 32 gives three cells, 48 by
            // 32 just one.
            folder.cellWidth = CELL * std::max(1, first.getWidth() / first.getHeight());
            folder.cellHeight = CELL;
        }
        rows.push_back(folder);
    }

    // Folders flow like words in a paragraph; a folder too long for one line
    // wraps inside itself. First pass measures, second pass draws.
    auto layout = [&rows](Raster* sheet) {
        int x = GAP;
        int y = GAP;
        int lineHeight = 0;
        for (const Folder& folder : rows) {
            // For standard cells this is 1788 / 70, so 25 fit on a line; a folder of 60 then takes
            // three lines by the rounded-up division below.
            int perLine = std::max(1, (SHEET_WIDTH - 2 * GAP) / (folder.cellWidth + GAP));
            int count = int(folder.images.size());
            int columns = std::min(count, perLine);
            int lines = (count + perLine - 1) / perLine;
            int labelWidth = int(folder.label.size()) * 8;
            // A long label over few pictures must still reserve its own width, or the next
            // folder's label would run into it. The 8 is the character advance of drawText at size
            // 2.
            int blockWidth = std::max(columns * (folder.cellWidth + GAP), labelWidth + GAP);
            int blockHeight = LABEL_HEIGHT + lines * (folder.cellHeight + LABEL_HEIGHT) + GAP;
            // The second condition keeps a block that is too wide from wrapping when it already
            // stands at the left margin, which would gain nothing.
            if (x + blockWidth > SHEET_WIDTH - GAP && x > GAP) {
                x = GAP;
                y += lineHeight;
                lineHeight = 0;
            }
            if (sheet) {
                drawText(*sheet, x, y, folder.label, Color(255, 230, 140), 2);
                for (int i = 0; i < count; i++) {
                    int cx = x + (i % perLine) * (folder.cellWidth + GAP);
                    int cy = y + LABEL_HEIGHT + (i / perLine) * (folder.cellHeight + LABEL_HEIGHT);
                    // The ground goes down before the picture, so it also fills the margins left
                    // by centring.
                    checkerboard(*sheet, cx, cy, folder.cellWidth, folder.cellHeight);
                    Raster image = fitted(folder.images[std::size_t(i)], folder.cellWidth, folder.cellHeight);
                    sheet->blit(image, cx + (folder.cellWidth - image.getWidth()) / 2,
                                cy + (folder.cellHeight - image.getHeight()) / 2);
                    drawText(*sheet, cx, cy + folder.cellHeight + 3, Format("{0}") << i, Color(170, 176, 190),
                             2);
                }
            }
            x += blockWidth + 3 * GAP;
            // The tallest folder on the line decides how far the next line moves down.
            lineHeight = std::max(lineHeight, blockHeight);
        }
        return y + lineHeight + GAP;
    };
    int height = layout(nullptr);
    // Uses the measured height, so the drawing pass ends exactly one gap above the lower edge.
    Raster sheet(SHEET_WIDTH, height, Color(24, 26, 34));
    layout(&sheet);
    writeTga(outputPath, sheet);
}

} // namespace Korvo::Assets

/*
 * Draws a level source as a picture and saves it as a TGA file. It reads the background name and
 * the grid from the source text, stretches the background over the map, and paints the first
 * texture of each block in two passes. It does not check the grid, so the source should be one
 * that convertLevel accepts: each row is read to the width of the first.
 */
#include "LevelPreview.h"

#include "ImageFiles.h"
#include "TextSource.h"

#include <cmath>

namespace Korvo::Assets {

void writeLevelPreview(const std::string& sourcePath, const BlockTable& blocks, const ArtLibrary& library,
                       const std::string& outputPath)
{
    const int cell = 16;
    TextSource source(sourcePath);
    std::string background;
    std::vector<std::string> rows;
    bool inGrid = false;
    for (std::size_t i = 0; i < source.lineCount(); i++) {
        if (inGrid) {
            if (!source.line(i).empty()) {
                rows.push_back(source.line(i));
            }
            continue;
        }
        std::vector<std::string> w = splitWords(source.line(i));
        if (w.size() == 2 && w[0] == "background") {
            background = w[1];
        }
        // Set after the line is handled, so the rows begin on the line after grid.
        inGrid = w.size() == 1 && w[0] == "grid";
    }
    int height = int(rows.size());
    int width = height ? int(rows[0].size()) : 0;
    Raster picture(width * cell, height * cell, Color(60, 60, 80));
    if (!background.empty() && library.has("background:" + background)) {
        const Raster& back = library.get("background:" + background).raster;
        for (int y = 0; y < picture.getHeight(); y++) {
            for (int x = 0; x < picture.getWidth(); x++) {
                // Takes the nearest pixel: a background 320 wide under a picture 640 wide gives
                // column 50 for x = 100.
                picture.at(x, y) = back.at(x * back.getWidth() / picture.getWidth(),
                                           y * back.getHeight() / picture.getHeight());
            }
        }
    }
    for (int pass = 0; pass < 2; pass++) {
        for (int y = 0; y < height; y++) {
            for (int x = 0; x < width; x++) {
                char c = rows[std::size_t(y)][std::size_t(x)];
                if (c >= '0' && c <= '9') {
                    if (pass == 1) {
                        // Control points show as a bar over the top quarter of the cell, 4 of its
                        // 16 pixels.
                        picture.fillRect(x * cell, y * cell, cell, cell / 4, Color(255, 200, 40));
                    }
                    continue;
                }
                int index = blocks.indexOf(c);
                // Skips block 0 and characters without a block, for which indexOf is negative.
                if (index <= 0) {
                    continue;
                }
                const BlockTable::Block& block = blocks.getBlocks()[std::size_t(index)];
                // Back decorations first, then everything in front of them.
                bool back = block.kind == "BACK_SPRITE" || block.kind == "BACK4_SPRITE";
                // Pass 0 keeps only the back kinds and pass 1 only the others.
                if (back != (pass == 0)) {
                    continue;
                }
                const Raster& texture = library.get(block.textures.front()).raster;
                for (int ty = 0; ty < cell; ty++) {
                    for (int tx = 0; tx < cell; tx++) {
                        const Color& t =
                            texture.at(tx * texture.getWidth() / cell, ty * texture.getHeight() / cell);
                        Color& p = picture.at(x * cell + tx, y * cell + ty);
                        if (block.kind == "WATER" || block.kind == "WATERFALL") {
                            // The game blends water by colour: source × source + target × (1 − source),
                            // twice for water (its back and front faces).
                            auto blend = [](std::uint8_t s, std::uint8_t d) {
                                float fs = float(s) / 255.0f;
                                float fd = float(d) / 255.0f;
                                // With s = 128 and d = 255 one layer gives 191 and a second one
                                // 159. The sum stays between 0 and 1, so the result fits a byte.
                                return std::uint8_t(std::lround((fs * fs + fd * (1 - fs)) * 255.0f));
                            };
                            for (int layer = 0; layer < (block.kind == "WATER" ? 2 : 1); layer++) {
                                p = Color(blend(t.r, p.r), blend(t.g, p.g), blend(t.b, p.b));
                            }
                        } else if (t.r || t.g || t.b) {
                            // A fully black texture pixel counts as see-through and leaves the
                            // picture as it is.
                            p = t;
                        }
                    }
                }
            }
        }
    }
    writeTga(outputPath, picture.scaled(2));
}

} // namespace Korvo::Assets

/*
 * Reads a palette and line-based art files into named pictures, and collects the folders to be
 * written from them. loadArtFile runs an ArtReader, whose read() picks an action by the first word
 * of each line; grids and composed frames both end in addPicture, which stores them in the shared
 * ArtLibrary. Size, scale and colour lines change the reader's state and so affect only the lines
 * after them. A frame must be defined before another is composed from it, either earlier in the
 * file or in a file loaded before. Errors in the text go through source.fail, which the parsing
 * code relies on not to return.
 */
#include "ArtLibrary.h"

#include "TextSource.h"
#include "base/Exception.h"
#include "base/Format.h"

namespace Korvo::Assets {

namespace {

// Accepts exactly six lower-case hex digits and leaves color untouched otherwise. The check comes
// first so that std::stoi never meets a character it would reject: "ff8000" gives 255, 128, 0.
bool parseHexColor(const std::string& text, Color& color)
{
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdef") != std::string::npos) {
        return false;
    }
    auto byte = [&text](std::size_t at) { return std::uint8_t(std::stoi(text.substr(at, 2), nullptr, 16)); };
    color = Color(byte(0), byte(2), byte(4));
    return true;
}

} // namespace

// Adds to what the palette already holds. A symbol or name that appears again takes the later
// value, and a line starting with '#' is a comment, so '#' cannot be a symbol here.
void Palette::load(const std::string& path)
{
    TextSource source(path);
    for (std::size_t i = 0; i < source.lineCount(); i++) {
        const std::string& text = source.line(i);
        if (text.empty() || text[0] == '#') {
            continue;
        }
        // The symbol is the first character itself, so even "." or ":" can be one.
        std::vector<std::string> words = splitWords(text.substr(1));
        Color color;
        if (text[0] == ' ' || words.empty() || !parseHexColor(words[0], color)) {
            source.fail(i, "expected: <symbol> <rrggbb> [name]");
        }
        if (color.r == 0 && color.g == 0 && color.b == 0 && text[0] != '.') {
            source.fail(i, "pure black is the transparent colour key; only '.' may use it");
        }
        colors[text[0]] = color;
        if (words.size() > 1) {
            symbolsByName[words[1]] = text[0];
        }
    }
}

// Goes from name to symbol to colour, so redefining the symbol also changes what the name gives.
// The final at() finds its entry because load stores the colour before the name.
Color Palette::named(const std::string& name) const
{
    auto found = symbolsByName.find(name);
    if (found == symbolsByName.end()) {
        KORVO_THROW(DataException, Format("Palette has no colour named {0}") << name);
    }
    return colors.at(found->second);
}

// Stores a copy of the raster. A name already taken is refused, never replaced, so a picture stays
// as it was first added.
void ArtLibrary::add(const std::string& name, const Raster& raster, int scale)
{
    if (has(name)) {
        KORVO_THROW(DataException, Format("Picture defined twice: {0}") << name);
    }
    pictures[name] = Picture{raster, scale};
}

// The reference stays valid while more pictures are added, because std::unordered_map does not
// move its elements when it grows.
const ArtLibrary::Picture& ArtLibrary::get(const std::string& name) const
{
    auto found = pictures.find(name);
    if (found == pictures.end()) {
        KORVO_THROW(DataException, Format("Unknown picture: {0}") << name);
    }
    return found->second;
}

namespace {

// Parser for one art file. It keeps its own copy of the palette but writes into the caller's
// library.
class ArtReader
{
public:
    ArtReader(const std::string& path, const Palette& globalPalette, ArtLibrary& artLibrary)
        : source(path), palette(globalPalette), library(artLibrary)
    {
    }

    void read()
    {
        std::size_t i = 0;
        while (i < source.lineCount()) {
            std::vector<std::string> words = splitWords(source.line(i));
            if (words.empty()) {
                i++;
                continue;
            }
            const std::string& keyword = words[0];
            // The numbers go straight into the members. If one is unreadable or not positive, the
            // condition fails and the line falls through to the error at the end of the chain.
            if (keyword == "size" && words.size() == 3 && parseInt(words[1], width) &&
                parseInt(words[2], height) && width > 0 && height > 0) {
                i++;
            } else if (keyword == "scale" && words.size() == 2 && parseInt(words[1], scale) && scale > 0) {
                i++;
            } else if (keyword == "color" && words.size() == 3 && words[1].size() == 1) {
                Color color;
                if (!parseHexColor(words[2], color)) {
                    source.fail(i, "colour must be six lower-case hexadecimal digits");
                }
                // Changes only this reader's palette, so a colour defined in one art file does not
                // reach the next.
                palette.define(words[1][0], color);
                i++;
            } else if (keyword == "frame" && words.size() == 2) {
                // Continues after the last grid row, so rows are never taken for keywords.
                i = readGrid(i, words[1]);
            } else if (keyword == "frame" && words.size() >= 4 && words[2] == "=") {
                compose(i, words);
                i++;
            } else if (keyword == "write" && words.size() >= 3) {
                // The frame names are not looked up here, so a write line may come before the
                // frames it lists. The origin uses i + 1 because lines are counted from zero
                // internally.
                ArtLibrary::Output output{words[1],
                                          {words.begin() + 2, words.end()},
                                          Format("{0}:{1}") << source.getPath() << (i + 1)};
                library.addOutput(output);
                i++;
            } else {
                // i is not advanced in this branch; the loop ends only because fail does not
                // return.
                source.fail(i, "unknown line; expected size, scale, color, frame or write");
            }
        }
    }

private:
    // The rows follow the frame line directly, and the result is the index of the first line after
    // them. With the frame line at index 10 and a height of 16, rows are 11 to 26 and 27 is
    // returned.
    std::size_t readGrid(std::size_t at, const std::string& name)
    {
        Raster raster(width, height);
        for (int y = 0; y < height; y++) {
            std::size_t index = at + 1 + y;
            if (index >= source.lineCount()) {
                source.fail(at, Format("frame {0} needs {1} rows") << name << height);
            }
            const std::string& row = source.line(index);
            // Every character counts as a pixel, including spaces, so the row must match the width
            // exactly.
            if (int(row.size()) != width) {
                source.fail(index, Format("row has {0} characters, the frame is {1} wide")
                                       << row.size() << width);
            }
            for (int x = 0; x < width; x++) {
                // Checked before get(), whose at() would throw without telling the file or row.
                if (!palette.has(row[x])) {
                    source.fail(index, Format("character '{0}' is not in the palette")
                                           << std::string(1, row[x]));
                }
                raster.at(x, y) = palette.get(row[x]);
            }
        }
        addPicture(at, name, raster);
        return at + 1 + height;
    }

    // Builds "frame NAME = BASE operations...", applying the operations from left to right, each
    // to the result of the one before. "mirror shift 1 0" therefore mirrors first and moves the
    // mirrored picture.
    void compose(std::size_t at, const std::vector<std::string>& words)
    {
        // Index of the next unread word. Words 0 to 3 are the keyword, the name, "=" and the base,
        // so operations start at 4, or at 6 after "blank" and its two sizes.
        std::size_t w = 4;
        Raster raster;
        int blankWidth = 0;
        int blankHeight = 0;
        if (words[3] == "blank" && words.size() >= 6 && parseInt(words[4], blankWidth) &&
            parseInt(words[5], blankHeight) && blankWidth > 0 && blankHeight > 0) {
            raster = Raster(blankWidth, blankHeight);
            w = 6;
        } else {
            // Copies the base, so the operations leave the stored frame unchanged. "blank" without
            // two positive numbers also lands here and is looked up as a frame name.
            raster = lookup(at, words[3]);
        }
        // Fails for a missing word as well as for an unreadable one, so operations may ask for
        // words beyond the end of the line.
        auto number = [&](std::size_t index) {
            int value = 0;
            if (index >= words.size() || !parseInt(words[index], value)) {
                source.fail(at, "expected a number");
            }
            return value;
        };
        while (w < words.size()) {
            if (words[w] == "mirror") {
                raster = raster.mirrored();
                w++;
            } else if (words[w] == "shift") {
                raster = raster.shifted(number(w + 1), number(w + 2));
                w += 3;
            } else if (words[w] == "+" && w + 1 < words.size()) {
                const Raster& layer = lookup(at, words[w + 1]);
                int dx = 0;
                int dy = 0;
                w += 2;
                // The offset is optional; without "at" the layer is placed at 0, 0.
                if (w < words.size() && words[w] == "at") {
                    dx = number(w + 1);
                    dy = number(w + 2);
                    w += 3;
                }
                raster.blit(layer, dx, dy);
            } else if (words[w] == "fill" && w + 1 < words.size() && words[w + 1].size() == 1 &&
                       palette.has(words[w + 1][0])) {
                // Every opaque pixel in one colour: shadows and silhouettes.
                Color to = palette.get(words[w + 1][0]);
                for (int y = 0; y < raster.getHeight(); y++) {
                    for (int x = 0; x < raster.getWidth(); x++) {
                        if (!raster.isTransparent(x, y)) {
                            raster.at(x, y) = to;
                        }
                    }
                }
                w += 2;
            } else if (words[w] == "recolor" && w + 2 < words.size() && words[w + 1].size() == 1 &&
                       words[w + 2].size() == 1 && palette.has(words[w + 1][0]) &&
                       palette.has(words[w + 2][0])) {
                Color from = palette.get(words[w + 1][0]);
                Color to = palette.get(words[w + 2][0]);
                for (int y = 0; y < raster.getHeight(); y++) {
                    for (int x = 0; x < raster.getWidth(); x++) {
                        // Compares colours, not symbols, so pixels drawn with another symbol of
                        // the same colour change too.
                        if (raster.at(x, y) == from) {
                            raster.at(x, y) = to;
                        }
                    }
                }
                w += 3;
            } else {
                source.fail(at, Format("unknown operation '{0}'; expected mirror, shift, +, fill or recolor")
                                    << words[w]);
            }
        }
        // Stored only now, so a frame cannot be composed from itself. It has the size its raster
        // ended up with, not the current size setting, and the scale now in force rather than that
        // of its base.
        addPicture(at, words[1], raster);
    }

    // Checks first so that an unknown name is reported with the line at fault, which the exception
    // from get() lacks.
    const Raster& lookup(std::size_t at, const std::string& name)
    {
        if (!library.has(name)) {
            source.fail(at, Format("unknown frame {0}") << name);
        }
        return library.get(name).raster;
    }

    void addPicture(std::size_t at, const std::string& name, const Raster& raster)
    {
        if (library.has(name)) {
            source.fail(at, Format("frame {0} is defined twice") << name);
        }
        library.add(name, raster, scale);
    }

    TextSource source;
    Palette palette;
    ArtLibrary& library;
    // Used until a size or scale line changes them. Each file gets a new reader, so these values
    // apply again at the start of every file.
    int width = 16;
    int height = 16;
    int scale = 4;
};

} // namespace

// Files loaded into the same library share one set of frame names, so a name may be used only once
// across them. Pictures added before an error stay in the library.
void loadArtFile(const std::string& path, const Palette& palette, ArtLibrary& library)
{
    ArtReader(path, palette, library).read();
}

} // namespace Korvo::Assets

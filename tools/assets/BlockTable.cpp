/*
 * Reads the block definitions, checks them, and writes the numbered block textures together with
 * the JSON that refers to them. load has to run before write and before lookups by indexOf: it
 * fills the block list, where position equals block index, and the map from level character to
 * index. write then numbers the textures by first use, and those numbers serve both as animation
 * entries and as file names, which is what ties the two outputs together.
 */
#include "BlockTable.h"

#include "ImageFiles.h"
#include "JsonOutput.h"
#include "TextSource.h"

#include "base/Exception.h"
#include "base/Format.h"

#include <algorithm>

namespace Korvo::Assets {

namespace {

// Matched by exact spelling in load and copied unchanged into blocks.json by write.
const std::vector<std::string> KINDS = {"EMPTY_SPACE",   "WALL",         "WATER",
                                        "FRONT_SPRITE",  "BACK_SPRITE",  "FRONT_AND_BACK_SPRITE",
                                        "FRONT4_SPRITE", "BACK4_SPRITE", "WATERFALL"};

// Accepts the five kinds with SPRITE in their name, in front, behind or both.
bool isSprite(const std::string& kind)
{
    return kind.find("SPRITE") != std::string::npos;
}

} // namespace

// Intended for a fresh table: indices are checked against the blocks already held, so the first
// line must be block 0.
void BlockTable::load(const std::string& path)
{
    TextSource source(path);
    for (std::size_t i = 0; i < source.lineCount(); i++) {
        const std::string& text = source.line(i);
        if (isBlankOrComment(text)) {
            continue;
        }
        // The level character may itself be "#" or another sign, so the line
        // is split by hand: <index> <character> <kind> <textures...> [# comment]
        std::vector<std::string> head = splitWords(text.substr(0, text.find_first_not_of("0123456789 ")));
        std::size_t symbolAt = text.find_first_not_of("0123456789 ");
        Block block;
        // The order matters: symbolAt is compared with npos before it is used in arithmetic. The
        // required space after it limits the level character to a single char.
        if (head.size() != 1 || !parseInt(head[0], block.index) || symbolAt == std::string::npos ||
            symbolAt + 1 >= text.size() || text[symbolAt + 1] != ' ') {
            source.fail(i, "expected: <index> <level character> <kind> <texture names...>");
        }
        block.symbol = text[symbolAt];
        std::vector<std::string> rest = splitWords(text.substr(symbolAt + 1));
        if (rest.size() < 2) {
            source.fail(i, "a block needs a kind and at least one texture");
        }
        block.kind = rest[0];
        // The marker is optional and sits between kind and textures, so "WALL on-floor rock"
        // yields the one texture rock. A line ending at the marker passes the size test above and
        // is caught by the empty check below.
        block.onFloor = rest[1] == "on-floor";
        block.textures.assign(rest.begin() + (block.onFloor ? 2 : 1), rest.end());
        if (block.textures.empty()) {
            source.fail(i, "a block needs at least one texture");
        }
        // Demanding gapless ascending numbers is what lets the rest of the code use an index
        // directly as a position in blocks.
        if (block.index != int(blocks.size())) {
            source.fail(i, Format("block {0} expected next, found {1}") << blocks.size() << block.index);
        }
        if (std::find(KINDS.begin(), KINDS.end(), block.kind) == KINDS.end()) {
            source.fail(i, Format("unknown block kind {0}") << block.kind);
        }
        if ((block.symbol >= '0' && block.symbol <= '9') || bySymbol.count(block.symbol)) {
            source.fail(i, Format("level character '{0}' is a digit or already taken")
                               << std::string(1, block.symbol));
        }
        bySymbol[block.symbol] = block.index;
        blocks.push_back(block);
    }
    // The game relies on these: water kinds by index, the burning trees, an empty block 0.
    auto require = [&](int index, auto test, const char* what) {
        if (int(blocks.size()) <= index || !test(blocks[std::size_t(index)].kind)) {
            KORVO_THROW(DataException, Format("{0}: block {1} must be {2}") << path << index << what);
        }
    };
    require(
        0, [](const std::string& k) { return k == "EMPTY_SPACE"; }, "EMPTY_SPACE");
    for (int water : {4, 16, 33}) {
        require(
            water, [](const std::string& k) { return k == "WATER"; }, "WATER");
    }
    for (int tree : {7, 8}) {
        require(tree, isSprite, "a decoration (a tree that burns)");
    }
}

// Returns the position in getBlocks, or -1, which callers must test before indexing.
int BlockTable::indexOf(char symbol) const
{
    auto found = bySymbol.find(symbol);
    return found == bySymbol.end() ? -1 : found->second;
}

void BlockTable::write(const ArtLibrary& library, const std::string& gameFolder) const
{
    // Texture numbers in order of first use, so block 0's picture is number 0.
    std::vector<std::string> textureNames;
    JsonNode definitions = JsonNode::makeArray();
    for (const Block& block : blocks) {
        JsonNode animations = JsonNode::makeArray();
        for (const std::string& name : block.textures) {
            auto found = std::find(textureNames.begin(), textureNames.end(), name);
            // Computed before push_back, which may invalidate found. For a new name it equals the
            // current size, the place the name is about to take. Blocks using [empty], [stone] and
            // [stone, moss] get 0, then 1, then 1 and 2.
            std::size_t number = std::size_t(found - textureNames.begin());
            if (found == textureNames.end()) {
                textureNames.push_back(name);
            }
            animations.add(JsonNode::makeNumber(double(number)));
        }
        definitions.add(JsonNode::makeObject()
                            .set("kind", JsonNode::makeString(block.kind))
                            .set("animations", animations));
    }
    // front needs at least one texture, which a successful load guarantees through block 0. The
    // test runs before any file is written, so a bad picture leaves no partial output.
    const Raster& first = library.get(textureNames.front()).raster;
    for (int y = 0; y < first.getHeight(); y++) {
        for (int x = 0; x < first.getWidth(); x++) {
            if (!first.isTransparent(x, y)) {
                KORVO_THROW(DataException, Format("Block texture 0 ({0}) must be fully transparent: burnt "
                                                  "trees are drawn with it")
                                               << textureNames.front());
            }
        }
    }
    for (std::size_t i = 0; i < textureNames.size(); i++) {
        const ArtLibrary::Picture& picture = library.get(textureNames[i]);
        // The number is padded to three digits, so texture 7 becomes 007.tga and names sort in
        // numeric order.
        writeTga(gameFolder + (Format("/textures/blocks/{0,3|0}.tga") << i).str(),
                 picture.raster.scaled(picture.scale));
    }
    writeJson(gameFolder + "/data/blocks.json", definitions, true);
}

} // namespace Korvo::Assets

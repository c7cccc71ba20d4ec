/*
 * Turns the JSON block definitions into a vector of Block values, rejecting an unknown kind, a
 * negative frame or a drawn block without frames by throwing DataException. One bad element stops
 * the whole load, so no partial list is returned.
 */
#include "world/Block.h"

#include "base/DataFile.h"
#include "base/Exception.h"
#include "base/Format.h"
#include "base/json/JsonParser.h"

#include <utility>

namespace Korvo {

Block::Block(std::uint64_t blockIndex, Type blockType, std::vector<std::int32_t> frames)
    : index(blockIndex), type(blockType), animations(std::move(frames))
{
}

std::vector<Block> Block::loadMeta(const std::string& path)
{
    return DataFile::read(path, [&] {
        const Json::Value document = Json::Parser().parse(path);
        std::vector<Block> blocks;
        for (std::uint64_t i = 0; i < document.getLength(); ++i) {
            const Json::Value element = document.get(i);
            const Type type = determineType(element.get("kind").asString());
            const Json::Value frames = element.get("animations");
            std::vector<std::int32_t> animations;
            for (std::uint64_t j = 0; j < frames.getLength(); ++j) {
                const std::int32_t frame = frames.get(j).asInt();
                if (frame < 0) {
                    KORVO_THROW(DataException, Format("Block {0} has the negative animation frame {1}")
                                                   << i << frame);
                }
                animations.push_back(frame);
            }
            // Every block that is drawn shows the frame it is at.
            if (animations.empty() && type != Type::EMPTY_SPACE) {
                KORVO_THROW(DataException, Format("Block {0} has no animation frames") << i);
            }
            // The index stored in a block equals its position in the vector, so elements must not
            // be skipped or reordered in the file or here.
            blocks.emplace_back(i, type, std::move(animations));
        }
        return blocks;
    });
}

// Matches the exact, case-sensitive name and uses its position as the enum value: "WATER" is found
// at 2, which is Type::WATER. Type and typeNames must therefore change together.
Block::Type Block::determineType(const std::string& name)
{
    int value = 0;
    for (const char* typeName : typeNames) {
        if (name == typeName) {
            return static_cast<Type>(value);
        }
        ++value;
    }
    KORVO_THROW(DataException, Format("Unknown block type: {0}") << Format::clip(name));
}

} // namespace Korvo

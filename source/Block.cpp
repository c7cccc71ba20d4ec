/*
 * Builds blocks and turns a type's name into its enum value.
 */
#include "Block.h"

#include "Exception.h"
#include "Format.h"

#include <utility>

namespace Korvo {

Block::Block(std::uint64_t blockIndex, Type blockType, std::vector<std::int32_t> frames)
    : index(blockIndex), type(blockType), animations(std::move(frames))
{
}

Block::Type Block::determineType(const std::string& name)
{
    // Counts along with typeNames, whose order must therefore match the enum's: the third name
    // gives 2.
    int value = 0;
    for (const char* typeName : typeNames) {
        if (name == typeName) {
            return static_cast<Type>(value);
        }
        ++value;
    }
    KORVO_THROW(DataException, Format("Unknown block type: {0}") << name);
}

} // namespace Korvo

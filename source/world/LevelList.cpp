/*
 * Maps an index to a file name or path in one folder; initialize replaces the whole list, so an
 * index kept from before may then name another file.
 */
#include "world/LevelList.h"

#include "base/Exception.h"
#include "base/File.h"
#include "base/Format.h"

namespace Korvo {

void LevelList::initialize(const std::string& levelFolder, const std::string& extension)
{
    names = File::listDirectory(levelFolder, extension);
    folder = levelFolder;
}

const std::string& LevelList::getName(std::uint64_t index) const
{
    if (index >= names.size()) {
        KORVO_THROW(GameException, Format("No level {0}, the list holds {1}") << index << names.size());
    }
    return names[index];
}

std::string LevelList::getPath(std::uint64_t index) const
{
    // getName checks the range, so a bad index raises its exception here too.
    return folder + getName(index);
}

} // namespace Korvo

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Korvo {

// The level files of a folder, in the order the folder lists them.
class LevelList
{
public:
    // folder ends with its separator ("levels/"): paths are folder + name.
    void initialize(const std::string& levelFolder, const std::string& extension);

    std::uint64_t getCount() const { return names.size(); }
    // Both raise GameException for an index not below getCount().
    const std::string& getName(std::uint64_t index) const;
    std::string getPath(std::uint64_t index) const;

private:
    std::string folder;
    std::vector<std::string> names;
};

} // namespace Korvo

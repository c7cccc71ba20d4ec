#pragma once

#include <cstdint>
#include <string>

namespace Korvo {

class Vector;
class World;

// A fingerprint of a round's state: every fighter's position, velocity,
// life, air, ammunition, weapon, bonus and flags; every shot, bonus and
// lying weapon; the elevators, the water level and the state of the random
// engine. Two runs of a round that agree on it agree on all that decides
// what happens next. FNV-1a over the values in a fixed order, floats by
// their bits: the same on every machine and in every process, unlike
// std::hash.
class WorldChecksum
{
public:
    static std::uint64_t of(const World& world);

    void add(std::uint64_t value);
    void add(float value);
    void add(const Vector& value);
    void add(const std::string& text);
    std::uint64_t get() const { return hash; }

private:
    void addByte(std::uint8_t byte);

    std::uint64_t hash = 14695981039346656037u;
};

} // namespace Korvo

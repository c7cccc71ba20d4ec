#pragma once

#include "base/Texture.h"
#include "base/math/Vector.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Korvo {

class FaceList;
class SpriteList;

// A kind of scenery that burns.
struct FireType
{
    // Picks the fire's texture list.
    std::uint32_t number;
    std::uint64_t blockIndex;

    static const FireType CONIFEROUS_TREE;
    static const FireType BROAD_LEAVED_TREE;
    static const FireType types[2];
};

// The trees of a level that an explosion nearby sets alight, each once per round.
class FireList
{
public:
    struct Fire
    {
        FireType type;
        // Position of the tree's face in the level's sprite faces.
        std::size_t face;
        // Lower-left corner of the tree's cell, z 0.
        Vector location;
        bool burning = false;
    };

    // fireTextures holds one texture list per fire type number; both it and
    // sprites must outlive the list.
    FireList(const std::vector<TextureList>& fireTextures, SpriteList& sprites);

    // Takes every burnable face; replaces the fires found before.
    void find(FaceList& spriteFaces);
    // Sets alight every tree within range of centre that is not burning yet.
    void check(const Vector& centre, float range);

    const std::vector<Fire>& getFires() const { return fires; }

private:
    const std::vector<TextureList>& textures;
    SpriteList& spriteList;
    FaceList* faces = nullptr;
    std::vector<Fire> fires;
};

} // namespace Korvo

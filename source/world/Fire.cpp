/*
 * Turns tree faces of a level into fires and starts them when something happens close by. find
 * scans a face list and records the burnable faces; check then measures the distance to each
 * recorded tree, hides its face and adds a flame sprite in its place. Both share the face list
 * that find remembers, so find has to run first.
 */
#include "world/Fire.h"

#include "world/FaceList.h"
#include "world/Sprite.h"
#include "world/SpriteList.h"

namespace Korvo {

namespace {

// Flickering flames, then the burnt tree, which stays.
const std::int16_t fireAnimation[] = {0,  20, 1,  20, 0,  20, 1,   20,           0, 20, 1,
                                      20, 0,  20, 1,  20, 2,  100, ANIMATION_END};

} // namespace

const FireType FireType::CONIFEROUS_TREE = {0, 7};
const FireType FireType::BROAD_LEAVED_TREE = {1, 8};
const FireType FireType::types[2] = {FireType::CONIFEROUS_TREE, FireType::BROAD_LEAVED_TREE};

FireList::FireList(const std::vector<TextureList>& fireTextures, SpriteList& sprites)
    : textures(fireTextures), spriteList(sprites)
{
}

// Fires keep the index of their face, so the list must outlive them and keep its order after this
// call.
void FireList::find(FaceList& spriteFaces)
{
    faces = &spriteFaces;
    fires.clear();
    for (std::size_t i = 0; i < spriteFaces.size(); ++i) {
        const std::uint64_t block = spriteFaces.getFaces()[i].block->getIndex();
        for (const FireType& type : FireType::types) {
            if (type.blockIndex == block) {
                // The first corner is the top-left one.
                const Vertex& topLeft = spriteFaces.getCorners(i)[0];
                // A top-left corner at (4, 6) gives the cell corner (4, 5).
                fires.push_back({type, i, Vector(topLeft.x, topLeft.y - 1.0f, 0.0f), false});
            }
        }
    }
}

void FireList::check(const Vector& centre, float range)
{
    for (Fire& fire : fires) {
        if (fire.burning) {
            continue;
        }
        // Distance is taken from the cell's centre, so (4, 5) is measured from (4.5, 5.5).
        const Vector middle(fire.location.x + 0.5f, fire.location.y + 0.5f, fire.location.z);
        if ((middle - centre).length() >= range) {
            continue;
        }
        fire.burning = true;
        faces->setHidden(fire.face, true);
        const TextureList* flames =
            fire.type.number < textures.size() ? &textures[fire.type.number] : nullptr;
        Sprite sprite(fireAnimation, flames);
        sprite.setPosition(fire.location);
        sprite.setZ(0.75f);
        sprite.setLooping(AnimationLooping::OnceAndStop);
        spriteList.addSprite(sprite);
    }
}

} // namespace Korvo

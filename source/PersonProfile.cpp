/*
 * Holds a person's name and root path; sounds and skin colours are loaded from there by separate
 * calls, not on construction.
 */
#include "PersonProfile.h"

namespace Korvo {

PersonProfile::PersonProfile(const std::string& personName, const std::string& rootPath)
    : name(personName), root(rootPath)
{
}

void PersonProfile::loadSounds(Sound& sound)
{
    sounds = PlayerSounds::load(sound, root, SOUNDS_FILE);
}

void PersonProfile::loadSkinColors()
{
    skinColors.load(root, SKIN_FILE);
}

} // namespace Korvo

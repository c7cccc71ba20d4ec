#include "people/PersonProfile.h"

#include "script/ScriptManager.h"

namespace Korvo {

PersonProfile::PersonProfile(const std::string& personName, const std::string& rootPath)
    : name(personName), root(rootPath), scriptContext{personName, rootPath}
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

namespace Korvo {

void PersonProfile::loadScripts(Script::ScriptManager& scriptManager)
{
    scripts = scriptManager.loadPersonScripts(scriptContext);
}

} // namespace Korvo

#include "people/PersonProfile.h"

#include "base/Exception.h"
#include "script/ScriptManager.h"

#include <exception>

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

namespace Korvo {

namespace {

// The message of whatever a part of the profile raised; the part is optional,
// so nothing it raises may end the game.
std::string describeCurrentError()
{
    try {
        throw;
    } catch (const Exception& error) {
        return error.getMessage();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unexpected error";
    }
}

} // namespace

std::vector<std::string> PersonProfile::load(Sound& sound, Script::ScriptManager* scriptManager)
{
    std::vector<std::string> notices;
    // Put together by hand: braces in a name or a message are no placeholders.
    const auto notice = [&](const std::string& consequence) {
        notices.push_back("...Profile of " + name + ": " + describeCurrentError() + "; " + consequence);
    };
    try {
        loadSounds(sound);
    } catch (...) {
        sounds = PlayerSounds::makeDefault(sound);
        notice("he speaks with the default voices");
    }
    try {
        loadSkinColors();
    } catch (...) {
        skinColors.makeRandom();
        notice("he plays in random colours");
    }
    if (scriptManager != nullptr) {
        try {
            loadScripts(*scriptManager);
        } catch (...) {
            scripts.clear();
            notice("he plays without his script");
        }
    }
    return notices;
}

} // namespace Korvo

#pragma once

#include "people/PlayerSkinColors.h"
#include "people/PlayerSounds.h"
#include "script/PersonScript.h"
#include "script/PersonScriptContext.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvo {

class Sound;
namespace Script {
class ScriptManager;
}

// What a person's folder under "profiles" fixes about his fighters: skin
// colours and voices (and, with the script manager, his scripts).
class PersonProfile
{
public:
    // root is the profile folder and ends with "/".
    PersonProfile(const std::string& personName, const std::string& rootPath);

    // Each reads its file from the profile folder and replaces what was there;
    // on an error (naming the file) nothing changes.
    void loadSounds(Sound& sound);
    void loadSkinColors();

    // Replaces the scripts with those the manager finds in the folder; the
    // menu calls it after loadSkinColors.
    void loadScripts(Script::ScriptManager& scriptManager);

    // Everything above, in that order (the scripts only with a manager). The
    // folder may be shared by everybody at the computer, so a file that cannot
    // be read costs its person only that part: the default voices, random
    // colours as for a person without a profile, or no script. One line for
    // the console per such file names him, the file and what was wrong.
    std::vector<std::string> load(Sound& sound, Script::ScriptManager* scriptManager);

    const std::string& getName() const { return name; }
    const std::string& getRoot() const { return root; }
    const PlayerSkinColors& getSkinColors() const { return skinColors; }
    // For the rest of the run; players made afterwards wear them.
    void setSkinColors(const PlayerSkinColors& colors) { skinColors = colors; }
    const PlayerSounds& getSounds() const { return sounds; }
    const std::vector<std::unique_ptr<Script::PersonScript>>& getScripts() const { return scripts; }
    const Script::PersonScriptContext& getScriptContext() const { return scriptContext; }

    static constexpr const char* SKIN_FILE = "skin.json";
    static constexpr const char* SOUNDS_FILE = "sounds.json";

private:
    std::string name;
    std::string root;
    PlayerSkinColors skinColors;
    PlayerSounds sounds;
    Script::PersonScriptContext scriptContext;
    std::vector<std::unique_ptr<Script::PersonScript>> scripts;
};

} // namespace Korvo

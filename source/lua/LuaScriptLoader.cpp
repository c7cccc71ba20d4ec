#include "lua/LuaScriptLoader.h"

#include "base/Exception.h"
#include "base/File.h"
#include "base/Format.h"
#include "console/Console.h"
#include "lua/LuaPersonScript.h"
#include "script/PersonScriptContext.h"

#include <filesystem>

namespace Korvo::Script {

std::unique_ptr<PersonScript> LuaScriptLoader::loadPersonScript(PersonScriptContext& personContext)
{
    const std::string path = personContext.path + SCRIPT_FILE;
    // Whatever stands there under the name is his script, so a FIFO, a folder
    // or a dangling link is reported rather than taken for no script.
    std::error_code ignored;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) {
        return nullptr;
    }
    context.console.printLine(Format("Loading player script: {0}") << path);
    try {
        // A profile reads only what lies in its own folder.
        File::inside(personContext.path, SCRIPT_FILE);
        auto script = std::make_unique<LuaPersonScript>(path, context, personContext, clock);
        script->load();
        return script;
    } catch (const IoException& exception) {
        context.console.printLine(Format("Couldn't load script: {0}: {1}") << path << exception.getMessage());
    } catch (const ScriptException& exception) {
        // A broken script costs its person the script, never the game.
        context.console.printLine(exception.getMessage());
    }
    return nullptr;
}

} // namespace Korvo::Script

#include "lua/LuaScriptLoader.h"

#include "base/Exception.h"
#include "base/File.h"
#include "base/Format.h"
#include "console/Console.h"
#include "lua/LuaPersonScript.h"
#include "script/PersonScriptContext.h"

namespace Korvo::Script {

std::unique_ptr<PersonScript> LuaScriptLoader::loadPersonScript(PersonScriptContext& personContext)
{
    const std::string path = personContext.path + SCRIPT_FILE;
    if (!File::exists(path)) {
        return nullptr;
    }
    context.console.printLine(Format("Loading player script: {0}") << path);
    auto script = std::make_unique<LuaPersonScript>(path, context, personContext, clock);
    try {
        script->load();
    } catch (const ScriptException& exception) {
        // A broken script costs its person the script, never the game.
        context.console.printLine(exception.getMessage());
        return nullptr;
    }
    return script;
}

} // namespace Korvo::Script

/*
 * Keeps the loaders of the script languages and asks each in the order it was added, collecting
 * what they return into one list that the caller owns.
 */
#include "script/ScriptManager.h"

namespace Korvo::Script {

// Holds only a reference, so the services must outlive the manager.
ScriptManager::ScriptManager(ScriptContext& scriptContext) : context(scriptContext) {}

void ScriptManager::addLoader(std::unique_ptr<ScriptLoader>&& loader)
{
    loaders.push_back(std::move(loader));
}

ScriptManager::PersonScripts ScriptManager::loadPersonScripts(PersonScriptContext& personContext)
{
    PersonScripts scripts;
    for (const std::unique_ptr<ScriptLoader>& loader : loaders) {
        // Null is skipped, so the list holds no empty entries.
        if (std::unique_ptr<PersonScript> script = loader->loadPersonScript(personContext)) {
            scripts.push_back(std::move(script));
        }
    }
    return scripts;
}

ScriptManager::LevelScripts ScriptManager::loadLevelScripts()
{
    LevelScripts scripts;
    for (const std::unique_ptr<ScriptLoader>& loader : loaders) {
        if (std::unique_ptr<Script> script = loader->loadLevelScript()) {
            scripts.push_back(std::move(script));
        }
    }
    return scripts;
}

} // namespace Korvo::Script

#pragma once

#include "script/PersonScript.h"
#include "script/ScriptContext.h"
#include "script/ScriptLoader.h"

#include <memory>
#include <vector>

namespace Korvo::Script {

struct PersonScriptContext;

// The script languages of the program, asked in registration order for the
// scripts of a person.
class ScriptManager
{
public:
    using PersonScripts = std::vector<std::unique_ptr<PersonScript>>;
    using LevelScripts = std::vector<std::unique_ptr<Script>>;

    explicit ScriptManager(ScriptContext& scriptContext);

    // The application adds its languages once at start-up.
    void addLoader(std::unique_ptr<ScriptLoader>&& loader);

    PersonScripts loadPersonScripts(PersonScriptContext& context);
    LevelScripts loadLevelScripts();

    ScriptContext& getContext() { return context; }
    std::size_t getLoaderCount() const { return loaders.size(); }

private:
    ScriptContext& context;
    std::vector<std::unique_ptr<ScriptLoader>> loaders;
};

} // namespace Korvo::Script

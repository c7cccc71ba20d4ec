#pragma once

#include "script/PersonScript.h"

#include <memory>

namespace Korvo::Script {

struct PersonScriptContext;

// One script language: makes the scripts it finds in a person's profile.
class ScriptLoader
{
public:
    ScriptLoader() = default;
    virtual ~ScriptLoader() = default;

    ScriptLoader(const ScriptLoader&) = delete;
    ScriptLoader& operator=(const ScriptLoader&) = delete;

    // No language has level scripts yet; null means none.
    virtual std::unique_ptr<Script> loadLevelScript() = 0;
    // Null when the profile holds no script of this language or it failed to load.
    virtual std::unique_ptr<PersonScript> loadPersonScript(PersonScriptContext& context) = 0;
};

} // namespace Korvo::Script

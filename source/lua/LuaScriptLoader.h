#pragma once

#include "script/ScriptContext.h"
#include "script/ScriptLoader.h"

namespace Korvo::Script {

// Finds "script.lua" in a person's profile folder.
class LuaScriptLoader : public ScriptLoader
{
public:
    static constexpr const char* SCRIPT_FILE = "script.lua";

    explicit LuaScriptLoader(ScriptContext& scriptContext) : context(scriptContext) {}

    std::unique_ptr<Script> loadLevelScript() override { return nullptr; }
    std::unique_ptr<PersonScript> loadPersonScript(PersonScriptContext& personContext) override;

private:
    ScriptContext& context;
};

} // namespace Korvo::Script

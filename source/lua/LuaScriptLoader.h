#pragma once

#include "lua/Lua.h"
#include "script/ScriptContext.h"
#include "script/ScriptLoader.h"

namespace Korvo::Script {

// Finds "script.lua" in a person's profile folder.
class LuaScriptLoader : public ScriptLoader
{
public:
    static constexpr const char* SCRIPT_FILE = "script.lua";

    // Scripts measure their time budgets on clock (the steady clock if empty).
    explicit LuaScriptLoader(ScriptContext& scriptContext, Lua::Clock scriptClock = {})
        : context(scriptContext), clock(std::move(scriptClock))
    {
    }

    std::unique_ptr<Script> loadLevelScript() override { return nullptr; }
    std::unique_ptr<PersonScript> loadPersonScript(PersonScriptContext& personContext) override;

private:
    ScriptContext& context;
    Lua::Clock clock;
};

} // namespace Korvo::Script

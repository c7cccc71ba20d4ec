#pragma once

#include "console/Console.h"
#include "lua/LuaScriptLoader.h"
#include "match/RoundScriptRunner.h"
#include "people/PersonProfile.h"
#include "platform/Sound.h"
#include "script/ScriptContext.h"
#include "script/ScriptManager.h"
#include "support/ConsoleLog.h"
#include "support/FighterWorld.h"
#include "support/TempDir.h"
#include "world/GameSettings.h"
#include "world/Player.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvo::Testing {

// Fighters in a world built from a picture, whose first fighters play with
// person scripts written by the test, and a round driver that runs the
// scripts as a round does: each step every fighter's own controls, its
// scripts, its update, then the world.
class ScriptFixture
{
public:
    explicit ScriptFixture(const std::vector<std::string>& rows, std::size_t fighters = 2)
        : world(rows, fighters), sound(20, console), context{console, sound, settings}, manager(context)
    {
        // The scripts' clock stands still: these tests are about what scripts
        // do and the instruction and memory budgets, which must not turn into
        // a spent time budget on a slow (sanitized, loaded) machine. The time
        // budget has its own tests with a clock of their own.
        manager.addLoader(std::make_unique<Script::LuaScriptLoader>(manager.getContext(),
                                                                    [] { return Script::Lua::TimePoint{}; }));
    }

    // Gives fighter index a profile folder holding text as its script.
    PersonProfile& script(std::size_t index, const std::string& text)
    {
        const std::string name = world.person(index).name;
        folders.write("profiles/" + name + "/script.lua", text);
        profiles.push_back(std::make_unique<PersonProfile>(name, folders.file("profiles/" + name) + "/"));
        profiles.back()->loadScripts(manager);
        world.person(index).profile = profiles.back().get();
        return *profiles.back();
    }

    // Places the fighters on the cells given and starts their scripts' round.
    void startRound(const std::vector<std::pair<float, float>>& places, std::int32_t roundNumber = 0)
    {
        for (std::size_t i = 0; i < places.size(); ++i) {
            world.start(i, places[i].first, places[i].second);
        }
        round = std::make_unique<Script::RoundScriptRunner>(world.getWorld(), roundNumber, console);
        round->start();
        time = 0;
    }

    void step(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            for (std::size_t p = 0; p < fighters(); ++p) {
                world.player(p).setControllerState(held.size() > p ? held[p] : 0);
                round->update(world.player(p), time);
            }
            world.step();
            time += 11;
        }
    }

    void endRound() { round->end(time); }

    std::size_t fighters() { return world.getWorld().getPlayers().size(); }
    std::string log() const { return consoleLog(console); }
    // Occurrences of text in the console log.
    std::size_t count(const std::string& text) const
    {
        const std::string all = log();
        std::size_t found = 0;
        for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) {
            ++found;
        }
        return found;
    }

    FighterWorld world;
    Console console{2};
    Sound sound;
    GameSettings settings;
    Script::ScriptContext context;
    Script::ScriptManager manager;
    TempDir folders;
    std::vector<std::unique_ptr<PersonProfile>> profiles;
    std::unique_ptr<Script::RoundScriptRunner> round;
    // The fighters' own controls, held in every step.
    std::vector<std::uint32_t> held;
    unsigned int time = 0;
};

} // namespace Korvo::Testing

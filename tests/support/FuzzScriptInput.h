#pragma once

#include "base/Exception.h"
#include "console/Console.h"
#include "lua/LuaScriptLoader.h"
#include "match/RoundScriptRunner.h"
#include "people/PersonProfile.h"
#include "platform/Sound.h"
#include "script/PersonScript.h"
#include "script/ScriptContext.h"
#include "script/ScriptManager.h"
#include "support/FighterWorld.h"
#include "support/FuzzInputs.h"
#include "support/TempDir.h"
#include "world/GameSettings.h"
#include "world/Player.h"
#include "world/Weapon.h"
#include "world/World.h"

#include <string>
#include <vector>

namespace Korvo::Testing::Fuzz {

// Two fighters in a small arena with water, of whom the first plays with a
// person's "script.lua" in its sandbox, loaded as the profile loads it and
// played through a short round: start, a third of a second of updates, end.
// One arena serves any number of scripts, each in a round of its own. While
// it lives it is the working directory and its renderer the program's.
class ScriptRound
{
public:
    ScriptRound() : world(ARENA, 2), sound(4, console), context{console, sound, settings}, manager(context)
    {
        manager.addLoader(std::make_unique<Script::LuaScriptLoader>(manager.getContext()));
    }

    // Accepted when the script ran to the end of the round, Rejected when it
    // did not load or the game switched it off on an error.
    Outcome play(const std::string& bytes)
    {
        Person& person = world.person(0);
        folders.write("profiles/script.lua", bytes);
        PersonProfile profile(person.name, folders.file("profiles") + "/");
        profile.loadScripts(manager);
        if (profile.getScripts().empty()) {
            return Outcome::Rejected;
        }
        struct Unlink
        {
            Person& person;
            ~Unlink() { person.profile = nullptr; }
        } unlink{person};
        person.profile = &profile;

        World& round = world.getWorld();
        return guarded([&] {
            world.player(0).startRound(round, 2.0f, 1.0f, 10, Weapon(&world.pistol));
            world.player(1).startRound(round, 6.0f, 1.0f, 10, Weapon(&world.bow));
            Script::RoundScriptRunner runner(round, 0, console);
            runner.start();
            unsigned int time = 0;
            for (int step = 0; step < STEPS; ++step) {
                for (std::size_t i = 0; i < 2; ++i) {
                    world.player(i).setControllerState(0);
                    runner.update(world.player(i), time);
                }
                for (std::size_t i = 0; i < 2; ++i) {
                    world.player(i).update(round, STEP);
                }
                round.getSpriteList().update(World::SPRITE_TICKS_PER_SECOND * STEP);
                round.getShotList().update(round, STEP);
                round.getElevatorList().update(STEP);
                round.getMessageQueue().update(STEP);
                time += 11;
            }
            runner.end(time);
            for (std::size_t i = 0; i < 2; ++i) {
                world.player(i).endRound();
            }
            if (!profile.getScripts().front()->isEnabled()) {
                KORVO_THROW(ScriptException, "The script was switched off");
            }
        });
    }

private:
    static constexpr int STEPS = 30;
    static inline const std::vector<std::string> ARENA = {
        "##########", //
        "#........#", //
        "#..##....#", //
        "#........#", //
        "#bb....rr#", //
        "##########",
    };

    FighterWorld world;
    Console console{Console::EXPAND_VARIABLES};
    Sound sound;
    GameSettings settings;
    Script::ScriptContext context;
    Script::ScriptManager manager;
    TempDir folders;
};

} // namespace Korvo::Testing::Fuzz

#pragma once

namespace Korvo {
class Console;
class GameSettings;
class Sound;
} // namespace Korvo

namespace Korvo::Script {

// The application's services that scripts may reach.
struct ScriptContext
{
    Console& console;
    Sound& sound;
    GameSettings& settings;
};

} // namespace Korvo::Script

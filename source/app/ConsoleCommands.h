#pragma once

namespace Korvo {

struct AppService;
class Console;
class Game;
class GameSettings;
class Menu;
class ReplayPlayer;

// The game's own console commands: match settings, sound and music, vertical
// synchronisation, driver information, skins, controllers and weapons. They
// keep references to what they change, so a command always acts on the live
// settings that the next match or round reads.
class ConsoleCommands
{
public:
    static void registerCommands(Console& console, AppService& service, Menu& menu, GameSettings& settings);
    // "replay FILE" (a file of the game's replay folder, or any path),
    // "replays" (the recordings kept), "world_checksum" and the variable
    // replays_keep.
    static void registerReplayCommands(Console& console, Game& game, ReplayPlayer& player);
};

} // namespace Korvo

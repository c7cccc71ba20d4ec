#pragma once

namespace Korvo {

struct AppService;
class Console;
class GameSettings;
class Menu;

// The game's own console commands: match settings, sound and music, vertical
// synchronisation, driver information, skins, controllers and weapons. They
// keep references to what they change, so a command always acts on the live
// settings that the next match or round reads.
class ConsoleCommands
{
public:
    static void registerCommands(Console& console, AppService& service, Menu& menu, GameSettings& settings);
};

} // namespace Korvo

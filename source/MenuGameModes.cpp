// The game modes the menu offers, and how the players list shows the teams.
#include "Menu.h"

#include "gamemodes/DeathMatch.h"
#include "gamemodes/Predator.h"
#include "gamemodes/Team.h"
#include "gamemodes/TeamDeathMatch.h"
#include "gui/ListBox.h"

namespace Korvo {

// The order matters, because setPlayersColorizer works out the team count from the index: 0 and 1
// get default colours, 2 to 7 are pairs for 2, 3 and 4 teams.
void Menu::initializeGameModes()
{
    gameModes.clear();
    gameModes.push_back(std::make_unique<DeathMatch>());
    gameModes.push_back(std::make_unique<Predator>());
    for (int teams = 2; teams <= 4; ++teams) {
        gameModes.push_back(std::make_unique<TeamDeathMatch>(teams, false));
        gameModes.push_back(std::make_unique<TeamDeathMatch>(teams, true));
    }
}

void Menu::setPlayersColorizer(int gameModeIndex)
{
    if (gameModeIndex < 2) {
        playersList->setColorizer(Gui::ListBox::defaultColorize);
        return;
    }
    // Integer division maps 2 and 3 to 2 teams, 4 and 5 to 3, 6 and 7 to 4.
    const int teams = gameModeIndex / 2 + 1;
    // teams is captured by value because the list calls this after the method has returned.
    playersList->setColorizer([teams](int row, const std::string&) {
        return Gui::ListBox::ItemColor{Color::BLACK, Team::TEAMS[std::size_t(row % teams)].color};
    });
}

} // namespace Korvo

// The game modes the menu offers, and how the players list shows the teams.
#include "menu/Menu.h"

#include "gui/ListBox.h"
#include "match/modes/DeathMatch.h"
#include "match/modes/Predator.h"
#include "match/modes/Team.h"
#include "match/modes/TeamDeathMatch.h"

namespace Korvo {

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
    const int teams = gameModeIndex / 2 + 1;
    playersList->setColorizer([teams](int row, const std::string&) {
        return Gui::ListBox::ItemColor{Color::BLACK, Team::TEAMS[std::size_t(row % teams)].color};
    });
}

} // namespace Korvo

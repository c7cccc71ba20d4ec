// The game modes the menu offers, and how the players list shows the teams.
#include "menu/Menu.h"

#include "gui/ListBox.h"
#include "gui/Spinner.h"
#include "match/modes/GameMode.h"
#include "match/modes/Team.h"

#include <algorithm>

namespace Korvo {

void Menu::initializeGameModes()
{
    gameModes = GameMode::createOffered();
}

GameMode& Menu::chosenGameMode() const
{
    const int index = gameModeSpinner->currentValue().value;
    return *gameModes.at(index < 0 ? 0 : std::size_t(index));
}

void Menu::setPlayersColorizer(const GameMode& mode)
{
    const std::int32_t teams = mode.getTeamsCount();
    if (teams <= 0) {
        playersList->setColorizer(Gui::ListBox::defaultColorize);
        return;
    }
    // A mode may deal the players into more teams than there are colours;
    // the colours then come round again.
    const std::size_t colours = std::min(std::size_t(teams), Team::TEAMS.size());
    playersList->setColorizer([colours](int row, const std::string&) {
        return Gui::ListBox::ItemColor{Color::BLACK, Team::TEAMS[std::size_t(row) % colours].color};
    });
}

} // namespace Korvo

// The menu's players: who plays, in which order, with which controls.
#include "menu/Menu.h"

#include "base/Format.h"
#include "base/math/Math.h"
#include "gui/Label.h"
#include "gui/ListBox.h"
#include "gui/Spinner.h"
#include "menu/ControllerRow.h"
#include "people/PersonProfile.h"
#include "people/PlayerControlsManager.h"
#include "platform/AppService.h"
#include "platform/Key.h"

#include <algorithm>
#include <numeric>

namespace Korvo {

namespace {

// left, right, up, down, shoot and pick; the status key does not choose a set.
const std::size_t CONTROLS_PER_SET = 6;

} // namespace

void Menu::addPlayer(int index)
{
    if (index < 0 || index >= personsList->size() || playersList->size() >= MAX_PLAYERS) {
        return;
    }
    const std::string name = personsList->getItem(index);
    personsList->removeItem(index);
    playersList->addItem(name);
    updatePlayerCount();
    const int row = playersList->size() - 1;
    if (std::size_t(row) < controllerSpinners.size()) {
        setPlayerControls(row, defaultControls(row));
    }
}

void Menu::removePlayer(int index)
{
    if (index < 0 || index >= playersList->size()) {
        return;
    }
    const std::string name = playersList->getItem(index);
    playersList->removeItem(index);
    personsList->addItem(name);
    pendingControls.erase(name);
    for (int j = index; j + 1 < MAX_PLAYERS; ++j) {
        setPlayerControls(j, getPlayerControls(j + 1));
    }
    updatePlayerCount();
}

void Menu::shufflePlayers()
{
    const std::vector<std::string> names = getPlayerNames();
    std::vector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), Math::randomEngine);

    std::vector<int> controls;
    for (int i = 0; i < int(names.size()); ++i) {
        controls.push_back(getPlayerControls(i));
    }
    playersList->clear();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int from = order[i];
        playersList->addItem(names[std::size_t(from)]);
        setPlayerControls(int(i), controls[std::size_t(from)]);
    }
}

void Menu::updatePlayerCount()
{
    if (playerCountLabel) {
        playerCountLabel->setCaption(Format("Players {0,5}") << playersList->size());
    }
    for (std::size_t i = 0; i < controllerRows.size(); ++i) {
        controllerRows[i]->setShown(int(i) < playersList->size());
    }
}

int Menu::getPlayerControls(int player) const
{
    const Gui::Spinner& spinner = *controllerSpinners.at(std::size_t(player));
    return spinner.currentItem() < 0 ? -1 : spinner.currentValue().value;
}

void Menu::setPlayerControls(int player, int controlSet)
{
    Gui::Spinner& spinner = *controllerSpinners.at(std::size_t(player));
    const std::vector<Gui::Spinner::Item>& items = spinner.getItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].value == controlSet) {
            spinner.setCurrent(int(i));
            return;
        }
    }
}

int Menu::defaultControls(int player) const
{
    const PlayerControlsManager& manager = service.controlsManager;
    if (player < 0 || player >= playersList->size()) {
        return PlayerControlsManager::NO_KEYS;
    }
    // Whoever's keys they were would steer the bot too.
    const PersonProfile* profile = getPersonProfile(playersList->getItem(player));
    if (profile != nullptr && !profile->getScripts().empty()) {
        return PlayerControlsManager::NO_KEYS;
    }
    for (int set = 0; set < manager.getNumAvailable(); ++set) {
        if (set == PlayerControlsManager::NO_KEYS || !manager.get(set).isConnected()) {
            continue;
        }
        bool taken = false;
        for (int other = 0; other < playersList->size() && !taken; ++other) {
            taken = other != player && getPlayerControls(other) == set;
        }
        if (!taken) {
            return set;
        }
    }
    return PlayerControlsManager::NO_KEYS;
}

void Menu::joyRescan()
{
    PlayerControlsManager& manager = service.controlsManager;
    manager.detectJoypads();
    for (Gui::Spinner* spinner : controllerSpinners) {
        for (int set = 0; set < manager.getNumAvailable(); ++set) {
            spinner->addItem(manager.get(set).getDescription(), set, true);
        }
    }
    applyPendingControls();
}

std::vector<bool> Menu::pressedControls() const
{
    const PlayerControlsManager& manager = service.controlsManager;
    std::vector<bool> pressed;
    for (int set = 0; set < manager.getNumAvailable(); ++set) {
        const PlayerControls& controls = manager.get(set);
        for (const Control* control : {&controls.getLeft(), &controls.getRight(), &controls.getUp(),
                                       &controls.getDown(), &controls.getShoot(), &controls.getPick()}) {
            pressed.push_back(control->isPressed());
        }
    }
    return pressed;
}

bool Menu::detectControls(int playerIndex)
{
    std::vector<bool> held = pressedControls();
    return detectControls(playerIndex, held);
}

bool Menu::detectControls(int playerIndex, std::vector<bool>& held)
{
    render();
    if (playerIndex < 0 || playerIndex >= playersList->size()) {
        return true;
    }
    const std::string name = playersList->getItem(playerIndex);
    showMessage("Player " + name + ": Press any control");
    playPlayersSound(name);

    for (;;) {
        EventQueue::Event event;
        if (waitEvent(event)) {
            if (event.type == EventQueue::Event::Type::Quit) {
                return false;
            }
            // The way out for whoever pressed D by mistake: no set uses Escape.
            if (event.type == EventQueue::Event::Type::Key && !event.released &&
                event.keyCode == Key::ESCAPE) {
                consumeInputEvents();
                return false;
            }
        }
        // Only a control that went down since the last look is an answer.
        const std::vector<bool> now = pressedControls();
        int found = -1;
        for (std::size_t i = 0; i < now.size(); ++i) {
            // A set plugged in during the wait has no earlier state: held counts.
            if (now[i] && (i >= held.size() || !held[i])) {
                // The last set pressed wins.
                found = int(i / CONTROLS_PER_SET);
            }
        }
        held = now;
        if (found >= 0) {
            setPlayerControls(playerIndex, found);
            consumeInputEvents();
            return true;
        }
    }
}

bool Menu::detectAllControls()
{
    joyRescan();
    // Carried from one player to the next as it was at the answer: the next
    // player's key may already be read with the event handled after it.
    std::vector<bool> held = pressedControls();
    bool completed = true;
    for (int player = 0; player < playersList->size(); ++player) {
        if (!detectControls(player, held)) {
            completed = false;
            break;
        }
    }
    // The letters typed as answers come as text events too; read here, they
    // cannot reach the name field once the menu takes its events again.
    processEvents(false);
    return completed;
}

void Menu::playPlayersSound(const std::string& name)
{
    const PersonProfile* profile = getPersonProfile(name);
    if (profile != nullptr) {
        profile->getSounds().getRandomSample(PlayerSounds::Type::GotHit).play();
    }
}

} // namespace Korvo

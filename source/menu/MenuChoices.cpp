// What the menu remembers between runs: the players' control sets, the game
// mode, the level, the screen mode and the check boxes.
#include "menu/Menu.h"

#include "base/Exception.h"
#include "console/Console.h"
#include "gui/CheckBox.h"
#include "gui/ListBox.h"
#include "gui/Spinner.h"
#include "menu/MenuSettings.h"
#include "people/PlayerControlsManager.h"
#include "platform/AppService.h"

#include <cctype>
#include <filesystem>
#include <tuple>

namespace Korvo {

namespace {

// "J0: Pad": the set of a controller, which may simply not be plugged in yet.
bool isControllerSet(const std::string& description)
{
    // Starts at 1 to step over the 'J' and stops at the first character that is no digit. For "J0:
    // Pad" it ends at 2, where ": " must follow; for "J: Pad" it stays at 1 and the text is turned
    // down.
    std::size_t digits = 1;
    while (digits < description.size() && std::isdigit(static_cast<unsigned char>(description[digits]))) {
        ++digits;
    }
    // The size test has to come first: for an empty description digits is already past the end,
    // and compare would throw std::out_of_range.
    return description.size() > 1 && description[0] == 'J' && digits > 1 &&
           description.compare(digits, 2, ": ") == 0;
}

// Compares whole descriptions and returns the first match, or -1, which callers must rule out
// before using the result as a set number.
int findSet(const PlayerControlsManager& manager, const std::string& description)
{
    for (int set = 0; set < manager.getNumAvailable(); ++set) {
        if (manager.get(set).getDescription() == description) {
            return set;
        }
    }
    return -1;
}

int findItem(const std::vector<std::string>& items, const std::string& text)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == text) {
            return int(i);
        }
    }
    return -1;
}

} // namespace

// The settings lie in the same folder as the persons file; if PERSONS_FILE has no folder part, the
// result is the bare SETTINGS_NAME.
std::string Menu::settingsPath() const
{
    return (std::filesystem::path(PERSONS_FILE).parent_path() / SETTINGS_NAME).string();
}

void Menu::loadSettings()
{
    const std::string path = settingsPath();
    std::error_code error;
    // Only a file that does not exist is passed over silently. Any other trouble with it goes on
    // to the load, so that a failure there is reported.
    if (std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found) {
        return;
    }
    try {
        // The file is loaded completely before the first widget changes, so a failed load leaves
        // the menu's choices as they were.
        applySettings(MenuSettings::load(path));
    } catch (const Exception& failure) {
        // The choices are a convenience: without them the menu starts as on a first run.
        service.console.printLine("...Menu settings ignored: " + failure.getMessage());
    }
}

void Menu::applySettings(const MenuSettings& settings)
{
    Console& console = service.console;
    // The names go in whole, after the text: braces in them are no placeholders.
    const auto leaveOut = [&](const std::string& why, const std::string& name) {
        console.printLine("...Menu settings: " + why + ", left out: " + name);
    };

    if (!settings.gameMode.empty()) {
        std::vector<std::string> modes;
        for (const Gui::Spinner::Item& item : gameModeSpinner->getItems()) {
            modes.push_back(item.text);
        }
        // Choices are stored by name and looked up again here, so modes that were added or
        // reordered between runs do not shift the choice.
        const int mode = findItem(modes, settings.gameMode);
        if (mode >= 0) {
            gameModeSpinner->setCurrent(mode);
        } else {
            leaveOut("no such game mode", settings.gameMode);
        }
    }
    for (const auto& [list, name, what] :
         {std::make_tuple(levelsList, settings.level, "no such level"),
          std::make_tuple(screenModeList, settings.screenMode, "no such screen mode")}) {
        if (name.empty()) {
            continue;
        }
        const int item = findItem(list->getItems(), name);
        if (item >= 0) {
            list->selectItem(item);
        } else {
            leaveOut(what, name);
        }
    }
    // Unlike the names above, the check boxes have no empty state that means "keep": the loaded
    // value always replaces the current one.
    assistanceBox->setChecked(settings.assistance);
    quickLiquidBox->setChecked(settings.quickLiquid);

    const PlayerControlsManager& manager = service.controlsManager;
    // The players list must be filled before this runs: while it is empty, no row is found and
    // every stored control set is skipped.
    const std::vector<std::string> players = getPlayerNames();
    for (const MenuSettings::PlayerControls& choice : settings.players) {
        // Who plays is the persons file's word; this only says with what.
        const int row = findItem(players, choice.person);
        if (row < 0) {
            continue;
        }
        const int set = findSet(manager, choice.controls);
        if (set >= 0) {
            setPlayerControls(row, set);
        } else if (isControllerSet(choice.controls)) {
            // Remembers the wanted set together with the one the row has now. With "J0: Pad"
            // stored and the row on set 1, the entry is {"J0: Pad", 1}; it holds only while the
            // row stays on 1.
            pendingControls[choice.person] = {choice.controls, getPlayerControls(row)};
        } else {
            leaveOut("no control set " + choice.controls + " for", choice.person);
        }
    }
}

// May be called repeatedly: an entry whose control set is still not found stays in pendingControls
// for a later call.
void Menu::applyPendingControls()
{
    if (pendingControls.empty()) {
        return;
    }
    const PlayerControlsManager& manager = service.controlsManager;
    const std::vector<std::string> players = getPlayerNames();
    // Both bounds are needed: a player's row counts only if there is a controller spinner for it
    // as well.
    for (std::size_t row = 0; row < players.size() && row < controllerSpinners.size(); ++row) {
        const auto pending = pendingControls.find(players[row]);
        if (pending == pendingControls.end()) {
            continue;
        }
        // A row that left the remembered set was changed by hand, and the late controller must not
        // override that: remembered 1, now 2, so the entry is dropped.
        if (getPlayerControls(int(row)) != pending->second.meanwhile) {
            // He chose something else since.
            pendingControls.erase(pending);
            continue;
        }
        const int set = findSet(manager, pending->second.description);
        if (set >= 0) {
            setPlayerControls(int(row), set);
            pendingControls.erase(pending);
        }
    }
}

MenuSettings Menu::currentSettings() const
{
    MenuSettings settings;
    const PlayerControlsManager& manager = service.controlsManager;
    const std::vector<std::string> players = getPlayerNames();
    for (std::size_t row = 0; row < players.size() && row < controllerSpinners.size(); ++row) {
        const auto pending = pendingControls.find(players[row]);
        const int set = getPlayerControls(int(row));
        // Saves the awaited description instead of the set that stands in for it; otherwise one
        // run without the controller would overwrite the player's choice.
        if (pending != pendingControls.end() && pending->second.meanwhile == set) {
            // His controller did not come this time; it may the next.
            settings.players.push_back({players[row], pending->second.description});
        } else if (set >= 0) {
            // Descriptions are written rather than set numbers, because applySettings finds the
            // set again by its description. A row without a set gets no entry.
            settings.players.push_back({players[row], manager.get(set).getDescription()});
        }
    }
    settings.gameMode = gameModeSpinner->currentValue().text;
    settings.level = levelsList->selectedItem();
    settings.screenMode = screenModeList->selectedItem();
    settings.assistance = assistanceBox->isChecked();
    settings.quickLiquid = quickLiquidBox->isChecked();
    return settings;
}

void Menu::saveSettings()
{
    // currentSettings uses the spinners, lists and boxes without checking that they exist, so
    // nothing may be saved before the menu is initialized.
    if (!initialized) {
        return;
    }
    try {
        currentSettings().save(settingsPath());
    } catch (const Exception& failure) {
        // A failed save is only reported; the exception ends here and the caller carries on.
        service.console.printLine("Error: " + failure.getMessage());
    }
}

} // namespace Korvo

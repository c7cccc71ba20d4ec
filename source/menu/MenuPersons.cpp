// The menu's persons: profiles, the persons file, the statistics table and
// creating and deleting persons.
#include "menu/Menu.h"

#include "base/Exception.h"
#include "base/File.h"
#include "base/Format.h"
#include "console/Console.h"
#include "gui/ListBox.h"
#include "gui/TextBox.h"
#include "gui/Utf8.h"
#include "people/PersonProfile.h"
#include "platform/AppService.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace Korvo {

void Menu::loadPersonProfiles(const std::string& folder)
{
    service.console.printLine("\n===Person profile initialization===");
    // A game without any profiles is still a game: every person then plays in
    // random colours with the default voices.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return;
    }
    for (const std::string& name : File::listDirectory(folder, "")) {
        if (profiles.count(name) != 0) {
            continue;
        }
        auto profile = std::make_unique<PersonProfile>(name, Format("{0}/{1}/") << folder << name);
        // A damaged profile costs its person his looks or voice, not everybody the game.
        for (const std::string& line : profile->load(service.sound, scriptManager)) {
            service.console.printLine(line);
        }
        profiles.emplace(name, std::move(profile));
    }
}

PersonProfile* Menu::getPersonProfile(const std::string& name) const
{
    const auto it = profiles.find(name);
    return it == profiles.end() ? nullptr : it->second.get();
}

void Menu::loadPersonData(const std::string& path)
{
    // Locked before it is read: what this game writes later must not go over
    // what another game in the same folder has written meanwhile.
    tellAboutSaving(personsFile.claim());
    PersonList::Loaded loaded;
    try {
        loaded = persons.load(path, profiles, MAX_PLAYERS);
    } catch (...) {
        // Whatever is in memory now is not everybody's statistics: saving it
        // would replace the file with less than it holds.
        personDataFailed = true;
        throw;
    }
    personDataFailed = false;
    for (const std::string& line : loaded.notices) {
        service.console.printLine(line);
    }
    if (!personsList) {
        return;
    }
    personsList->clear();
    playersList->clear();
    for (const Person& person : persons) {
        personsList->addItem(person.name);
    }
    for (const std::string& name : loaded.playing) {
        playersList->addItem(name);
        personsList->removeItem(name);
    }
    updatePlayerCount();
}

void Menu::savePersonData()
{
    if (personDataFailed) {
        service.console.printLine(
            Format("...Not saving the persons: {0} could not be read and is left as it is") << PERSONS_FILE);
        return;
    }
    tellAboutSaving(personsFile.save(persons, getPlayerNames()));
}

void Menu::saveAfterRound()
{
    savePersonData();
}

void Menu::tellAboutSaving(const std::string& text)
{
    if (text.empty()) {
        return;
    }
    service.console.printLine("..." + text);
    if (personsFile.getProblem().empty()) {
        return;
    }
    if (game != nullptr && game->isCurrent()) {
        game->tellPlayers(text);
    } else {
        saveNotice = text;
    }
}

void Menu::resetStatistics()
{
    for (Person& person : persons) {
        person.reset();
    }
    rebuildTable();
    savePersonData();
}

void Menu::cleanPersonData()
{
    if (question("Clear all statistics? (Y/N)")) {
        resetStatistics();
    }
}

namespace {

// A number right-aligned in width characters. One with more digits than that
// is shown in thousands, millions or billions (rounded down, "2147M"), so that
// a huge count never pushes the columns after it out of line.
std::string cell(std::int64_t value, std::size_t width)
{
    std::string text = std::to_string(value);
    static const struct
    {
        std::int64_t divisor;
        const char* suffix;
    } UNITS[] = {{1000, "k"}, {1000000, "M"}, {1000000000, "G"}};
    for (const auto& unit : UNITS) {
        if (text.size() <= width) {
            break;
        }
        text = std::to_string(value / unit.divisor) + unit.suffix;
    }
    return Gui::Utf8::pad(text, width, false);
}

// A name longer than its column (only a hand-edited persons file has one)
// ends in "~" instead of shifting the row.
std::string nameCell(const std::string& name)
{
    const std::size_t room = Menu::NAME_LENGTH;
    const std::string shown = Gui::Utf8::length(name) > room ? Gui::Utf8::prefix(name, room - 1) + "~" : name;
    return Gui::Utf8::pad(shown, room + 1, true);
}

} // namespace

std::string Menu::tableRow(const Person& person)
{
    // Built piece by piece, not through Format: braces in a name would be
    // taken for placeholders, and widths count characters of UTF-8 names.
    return nameCell(person.name) + "|" + cell(person.games, 6) + " |" + cell(person.wins, 5) + " |" +
           cell(person.shots, 6) + " |" + cell(person.getAccuracy(), 4) + "% |" + cell(person.kills, 6) +
           " | " + cell(person.assistances, 7) + " | " + cell(person.penalties, 3) + " |" +
           cell(person.getPoints(), 4) + " |" + cell(person.getTimeAlivePercent(), 5) + "% |" +
           cell(person.totalDamage, 5) + "|" + cell(person.assistedDamage, 5) + "|" +
           cell(person.getPlayingMinutes(), 4) + "m ";
}

void Menu::rebuildTable()
{
    if (!table) {
        return;
    }
    std::vector<const Person*> sorted;
    for (const Person& person : persons) {
        sorted.push_back(&person);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const Person* a, const Person* b) {
        if (a->getPoints() != b->getPoints()) {
            return a->getPoints() > b->getPoints();
        }
        if (a->wins != b->wins) {
            return a->wins > b->wins;
        }
        return a->totalDamage > b->totalDamage;
    });
    table->clear();
    for (const Person* person : sorted) {
        table->addItem(tableRow(*person));
    }
}

void Menu::addPerson()
{
    const std::string name = nameBox->getText();
    // A name of blanks alone would be an invisible row.
    if (name.find_first_not_of(' ') == std::string::npos) {
        return;
    }
    if (persons.contains(name)) {
        refusal = Format("There is a person called {0} already: choose another name") << name;
        updateHelpLine();
        return;
    }
    persons.add(Person(name));
    persons.getByName(name).profile = getPersonProfile(name);
    personsList->addItem(name);
    rebuildTable();
    nameBox->flush();
}

void Menu::deletePerson()
{
    const int index = personsList->selectedIndex();
    if (index < 0) {
        return;
    }
    const std::string name = personsList->getItem(index);
    if (question("Really delete? (Y/N)")) {
        persons.remove(name);
        personsList->removeItem(index);
        rebuildTable();
    }
}

std::vector<std::string> Menu::getPersonNames() const
{
    return personsList ? personsList->getItems() : std::vector<std::string>();
}

std::vector<std::string> Menu::getPlayerNames() const
{
    return playersList ? playersList->getItems() : std::vector<std::string>();
}

} // namespace Korvo

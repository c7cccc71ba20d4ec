// The menu's persons: profiles, the persons file, the statistics table and
// creating and deleting persons.
#include "menu/Menu.h"

#include "base/Exception.h"
#include "base/File.h"
#include "base/Format.h"
#include "console/Console.h"
#include "gui/ListBox.h"
#include "gui/TextBox.h"
#include "people/PersonProfile.h"
#include "platform/AppService.h"

#include <algorithm>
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
        profile->loadSounds(service.sound);
        profile->loadSkinColors();
        if (scriptManager != nullptr) {
            profile->loadScripts(*scriptManager);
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
    if (question("Really delete? (Y/N)")) {
        resetStatistics();
    }
}

std::string Menu::tableRow(const Person& person)
{
    // The name goes in on its own: fed first into the whole row, braces in it
    // would be taken for the placeholders of the numbers.
    const std::string name = Format("{0,-11}") << person.name;
    return name + std::string(Format("|{0,6} |{1,5} |{2,6} |{3,4}% |{4,6} | {5,7} | {6,3} |{7,4} |{8,5}% "
                                     "|{9,4}|{11,4}|{10,4}m ")
                              << std::int32_t(person.games) << std::int32_t(person.wins)
                              << std::int32_t(person.shots) << person.getAccuracy()
                              << std::int32_t(person.kills) << std::int32_t(person.assistances)
                              << std::int32_t(person.penalties) << person.getPoints()
                              << person.getTimeAlivePercent() << std::int32_t(person.totalDamage)
                              << person.getPlayingMinutes() << std::int32_t(person.assistedDamage));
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
    if (name.find_first_not_of(' ') == std::string::npos || persons.contains(name)) {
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

#pragma once

#include "gui/ListBox.h"
#include "menu/Menu.h"
#include "people/PlayerSounds.h"
#include "platform/Event.h"
#include "platform/Key.h"
#include "support/MenuServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace Korvo::Testing {

// A menu on the services of MenuServices, in a directory with what it reads
// at start-up (writeMenuData), not yet initialised.
class MenuFixture : public ::testing::Test
{
protected:
    MenuFixture() { writeMenuData(services.directory.path()); }
    ~MenuFixture() override { PlayerSounds::clearDefaultCache(); }

    void writePersons(const std::string& content) { services.directory.write("data/persons.json", content); }
    std::string readPersons() const { return services.directory.read("data/persons.json"); }

    // Typed into the name field and entered, as a user does it.
    void addPersons(std::initializer_list<std::string> names)
    {
        for (const std::string& name : names) {
            menu.textInputEvent(TextInputEvent(name));
            menu.keyEvent(KeyPressEvent(Key::RETURN, false, 0));
            menu.keyEvent(KeyPressEvent(Key::RETURN, true, 0));
        }
    }

    void addPlayers(std::initializer_list<std::string> names)
    {
        for (const std::string& name : names) {
            const std::vector<std::string> persons = menu.getPersonNames();
            const auto it = std::find(persons.begin(), persons.end(), name);
            ASSERT_NE(it, persons.end()) << name;
            menu.addPlayer(int(it - persons.begin()));
        }
    }

    MenuServices services;
    Menu menu{services.service, services.events};
};

} // namespace Korvo::Testing

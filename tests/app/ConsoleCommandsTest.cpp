/*
 * Runs console lines against a Console, Menu and GameSettings and compares the printed text and
 * the state left behind. A line goes in by one of two ways: run executes it directly, so a failure
 * arrives as a ConsoleException, while type enters it like a player, so a failure is written to
 * the log. Both return only what that line added to the log. The fixture is built anew for each
 * test, but within a test the lines build on each other.
 */
#include "app/ConsoleCommands.h"
#include "base/Exception.h"
#include "menu/Menu.h"
#include "people/PersonProfile.h"
#include "platform/Key.h"
#include "support/ConsoleLog.h"
#include "support/ErrorMessage.h"
#include "support/LoadedWeapons.h"
#include "support/MenuServices.h"
#include "support/VirtualJoystick.h"
#include "world/GameSettings.h"
#include "world/Weapon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::consoleLog;

namespace {

class GameConsoleCommandsTest : public ::testing::Test
{
protected:
    GameConsoleCommandsTest() : menu(services.service, services.events)
    {
        Console::registerBasicCommands(services.console);
        ConsoleCommands::registerCommands(services.console, services.service, menu, settings);
    }

    // What running the line printed.
    std::string run(const std::string& line)
    {
        // The log's length before the line marks where the new text begins. If exec throws, the
        // exception leaves run and no text is returned.
        const std::size_t mark = consoleLog(services.console).size();
        services.console.exec(line);
        return consoleLog(services.console).substr(mark);
    }

    // The line typed into the console and entered.
    std::string type(const std::string& line)
    {
        const std::size_t mark = consoleLog(services.console).size();
        // This way the result also carries the console's echo, a ] and the typed line, in front of
        // the command's own output.
        services.console.textInputEvent(line);
        services.console.keyEvent(Key::RETURN, 0);
        return consoleLog(services.console).substr(mark);
    }

    PersonProfile& addProfile(const std::string& name)
    {
        auto profile = std::make_unique<PersonProfile>(name, "profiles/" + name + "/");
        // Taken before the move: afterwards profile is null, while the object stays where it is
        // under the menu's ownership. The name must be new to the menu, since emplace inserts
        // nothing for a key that is already there.
        PersonProfile& result = *profile;
        menu.getPersonProfiles().emplace(name, std::move(profile));
        return result;
    }

    // menu is built from services, and members are built in the order of declaration, so services
    // has to stand above it. Destruction runs the other way round, which takes menu away first.
    Testing::MenuServices services;
    GameSettings settings;
    Menu menu;
};

} // namespace

TEST_F(GameConsoleCommandsTest, RegisteredAfterTheBuiltInsWithFifteenLinesShown)
{
    EXPECT_EQ(services.console.getShow(), 15);
    for (const char* name : {"switch_render_mode", "show_fps", "gl_info", "vsync", "volume", "rounds",
                             "ghosts", "level_selection_mode", "shot_collision", "music", "joy_scan", "skin",
                             "gun", "start_ammo_range", "sudden_death", "echo", "exec"}) {
        EXPECT_NE(services.console.findCommand(name), nullptr) << name;
    }
    // The settings are offered as commands; neither registration adds a console variable.
    EXPECT_TRUE(services.console.getVariables().empty());
}

// Rows that set a value are mostly followed by one that reads it back, so moving or dropping a row
// changes what later rows must print. Limits that must be accepted are among them: 0 and 9999 for
// ammo, 5 and 3600 for sudden death. The row with "+5" shows that a second blank and a plus sign
// are taken, giving 5.
TEST_F(GameConsoleCommandsTest, SettingsCommandsTable)
{
    struct Case
    {
        const char* line;
        const char* output;
    };
    // In order: each line sees what the lines before it did.
    const Case cases[] = {
        {"switch_render_mode", "Rendering mode switched to wireframe\n"},
        {"switch_render_mode ignored", "Rendering mode switched to solid\n"},
        {"show_fps", "Fps counter shown\n"},
        {"show_fps", "Fps counter hidden\n"},
        {"rounds", "Max rounds: 0\n"},
        {"rounds 7", ""},
        {"rounds", "Max rounds: 7\n"},
        {"rounds  +5", ""},
        {"rounds", "Max rounds: 5\n"},
        {"rounds 0", ""},
        {"rounds", "Max rounds: 0\n"},
        {"ghosts", "Ghost Mode [on/off]: off\n"},
        {"ghosts on", ""},
        {"ghosts", "Ghost Mode [on/off]: on\n"},
        {"ghosts off", ""},
        {"ghosts", "Ghost Mode [on/off]: off\n"},
        {"level_selection_mode", "Level selection mode [random/shuffle]: random\n"},
        {"level_selection_mode shuffle", ""},
        {"level_selection_mode", "Level selection mode [random/shuffle]: shuffle\n"},
        {"level_selection_mode random", ""},
        {"level_selection_mode", "Level selection mode [random/shuffle]: random\n"},
        {"shot_collision", "Shot collision: none\n"},
        {"shot_collision large", "Shot collision setting changed to: large\n"},
        {"shot_collision", "Shot collision: large\n"},
        {"shot_collision all", "Shot collision setting changed to: all\n"},
        {"shot_collision", "Shot collision: all\n"},
        {"start_ammo_range", "   min = 15\n   max = 15\n"},
        {"start_ammo_range 5 10", ""},
        {"start_ammo_range", "   min = 5\n   max = 10\n"},
        {"start_ammo_range 0 0", ""},
        {"start_ammo_range", "   min = 0\n   max = 0\n"},
        {"start_ammo_range 9999 9999", ""},
        {"start_ammo_range", "   min = 9999\n   max = 9999\n"},
        {"start_ammo_range 0 0", ""},
        {"music", "Music: off\n"},
        {"music on", ""},
        {"music", "Music: on\n"},
        {"music off", ""},
        {"sudden_death", "Sudden death after 150 s of a round or 60 s without anybody hurt\n"},
        {"sudden_death 90 20", ""},
        {"sudden_death", "Sudden death after 90 s of a round or 20 s without anybody hurt\n"},
        {"sudden_death 5 3600", ""},
        {"sudden_death", "Sudden death after 5 s of a round or 3600 s without anybody hurt\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.line), c.output) << c.line;
    }
    // The render mode was switched twice and so is back at solid; the ammo range is what the last
    // start_ammo_range row left, 0 to 0.
    EXPECT_FALSE(settings.isWireframe());
    EXPECT_EQ(settings.getShotCollision(), ShotCollisionSetting::All);
    EXPECT_EQ(settings.getAmmoRange(), (GameSettings::AmmoRange{0, 0}));
}

TEST_F(GameConsoleCommandsTest, VolumeSetsOrShowsTheMixersVolume)
{
    // 128 is the top of the range and the value before anything is set. Both ends, 0 and 128, must
    // be taken, and the last line leaves the volume where it began.
    EXPECT_EQ(run("volume"), "Volume: 128\n");
    EXPECT_EQ(run("volume 64"), "...Volume set to 64\n");
    EXPECT_EQ(run("volume"), "Volume: 64\n");
    EXPECT_EQ(run("volume 0"), "...Volume set to 0\n");
    EXPECT_EQ(run("volume 128"), "...Volume set to 128\n");
}

TEST_F(GameConsoleCommandsTest, VsyncWithoutAContextReadsOff)
{
    // The swap interval itself is checked with a real window in the end-to-end test.
    EXPECT_EQ(run("vsync"), "Vertical synchronization: off\n");
    EXPECT_EQ(run("vsync off"), "");
}

TEST_F(GameConsoleCommandsTest, GlInfoListsTheDriverAndItsExtensions)
{
    // The renderer's info is filled in by hand, so the expected text does not depend on a graphics
    // driver. The extra word after gl_info has no effect on the output.
    services.scope.renderer.info = {"Vendor X", "Renderer Y", "1.5 Z", {"GL_one", "GL_two"}};
    EXPECT_EQ(run("gl_info whatever"), "\n===OpenGL info===\n"
                                       "Vendor     : Vendor X\n"
                                       "Renderer   : Renderer Y\n"
                                       "Version    : 1.5 Z\n"
                                       "Extensions :\n"
                                       "...GL_one\n"
                                       "...GL_two\n"
                                       "\n");
    // Only the extensions are removed; an empty list must give a line of its own instead of
    // nothing after the heading.
    services.scope.renderer.info.extensions.clear();
    EXPECT_NE(run("gl_info").find("Extensions :\n...No supported extensions\n\n"), std::string::npos);
}

TEST_F(GameConsoleCommandsTest, MusicStoresTheSwitch)
{
    // The switch is kept in menu, so it is read from there and not from settings.
    EXPECT_FALSE(menu.isMusicEnabled());
    EXPECT_EQ(run("music on"), "");
    EXPECT_TRUE(menu.isMusicEnabled());
    run("music off");
    EXPECT_FALSE(menu.isMusicEnabled());
}

TEST_F(GameConsoleCommandsTest, JoyScanOnlyWhileTheMenuIsShown)
{
    // Opens the device by its index and reports it to the input as attached. That alone does not
    // count it among the controls, as the first check below shows.
    auto plugIn = [this](const Testing::VirtualJoystick& device) {
        services.input.joyAttached(services.input.openJoystick(device.deviceIndex()));
    };
    const int keyboardSets = services.controls.getNumAvailable();
    Testing::VirtualJoystick first("Scan Pad", 0x1234, 0x0042);
    plugIn(first);
    run("joy_scan");
    EXPECT_EQ(services.controls.getNumAvailable(), keyboardSets) << "the menu is not shown";

    // From here joy_scan takes effect. The pop at the end must undo this push before the fixture's
    // menu is destroyed; the checks between them are EXPECTs, which let a failing test run on to
    // the pop.
    Context::push(menu);
    EXPECT_EQ(services.controls.getNumAvailable(), keyboardSets + 1) << "showing the menu rescans";
    Testing::VirtualJoystick second("Second Pad", 0x1234, 0x0043);
    plugIn(second);
    run("joy_scan");
    EXPECT_EQ(services.controls.getNumAvailable(), keyboardSets + 2);
    Context::pop();
}

TEST_F(GameConsoleCommandsTest, SkinListsShowsAndSetsProfileColours)
{
    EXPECT_EQ(run("skin"), "Available skins (0):\n");
    PersonProfile& ada = addProfile("Ada");
    EXPECT_EQ(run("skin"), "Available skins (1):\n   \"Ada\"\n");

    // An unknown name is an answer, not an error: run returns the text instead of throwing, with
    // or without colours. Names must match in case, so ada does not find Ada.
    EXPECT_EQ(run("skin Bob"), "No profile found for name: Bob\n");
    EXPECT_EQ(run("skin Bob 000000 000000 000000 000000 000000 000000 000000 000000 000000"),
              "No profile found for name: Bob\n");
    EXPECT_EQ(run("skin ada"), "No profile found for name: ada\n");

    // Each colour is six hexadecimal digits, two each for red, green and blue: ff8000 becomes 255,
    // 128, 0, and 101112 becomes 16, 17, 18. Position decides the part: the first is the top of
    // the hair, the ninth the skin.
    EXPECT_EQ(run("skin Ada ff8000 0a0b0c 010203 040506 070809 101112 131415 161718 ffffff"),
              "Skin \"Ada\": OK\n");
    EXPECT_EQ(ada.getSkinColors()[0], Color(255, 128, 0, 255));
    EXPECT_EQ(ada.getSkinColors()[8], Color::WHITE);
    EXPECT_EQ(run("skin Ada"), "Skin \"Ada\":\n"
                               "   Hair top: (255, 128, 0)\n"
                               "   Hair bottom: (10, 11, 12)\n"
                               "   Body outer: (1, 2, 3)\n"
                               "   Body inner: (4, 5, 6)\n"
                               "   Arm outer: (7, 8, 9)\n"
                               "   Arm inner: (16, 17, 18)\n"
                               "   Trousers: (19, 20, 21)\n"
                               "   Shoes: (22, 23, 24)\n"
                               "   Skin: (255, 255, 255)\n");
}

TEST_F(GameConsoleCommandsTest, GunListsAndSwitchesWeapons)
{
    Testing::LoadedWeapons weapons;
    const std::vector<Weapon>& kinds = Weapon::values();
    // Stops the test on another count, because kinds[3] and the numbers up to 16 below depend on
    // it.
    ASSERT_EQ(kinds.size(), 17u);
    for (const Weapon& weapon : kinds) {
        settings.enableWeapon(weapon, true);
    }

    // The console turns the tab into three spaces; names are padded to 13.
    EXPECT_EQ(run("gun"), "    0. pistol        enabled\n"
                          "    1. bazooka       enabled\n"
                          "    2. lightning     enabled\n"
                          "    3. shotgun       enabled\n"
                          "    4. plasma        enabled\n"
                          "    5. laser         enabled\n"
                          "    6. machine gun   enabled\n"
                          "    7. triton        enabled\n"
                          "    8. uzi           enabled\n"
                          "    9. bow           enabled\n"
                          "   10. slime         enabled\n"
                          "   11. double laser  enabled\n"
                          "   12. kiss of death enabled\n"
                          "   13. spray         enabled\n"
                          "   14. sling         enabled\n"
                          "   15. stopper gun   enabled\n"
                          "   16. shit thrower  enabled\n");

    // The answer to a change is laid out differently from the list: neither number nor name is
    // padded. The number is the index in Weapon::values, so 3 is kinds[3].
    EXPECT_EQ(run("gun 3 false"), "   3. shotgun disabled\n");
    EXPECT_FALSE(settings.isWeaponEnabled(kinds[3]));
    EXPECT_EQ(run("gun 16 true"), "   16. shit thrower enabled\n");
    EXPECT_EQ(run("gun 3 true"), "   3. shotgun enabled\n");
    EXPECT_TRUE(settings.isWeaponEnabled(kinds[3]));
    EXPECT_EQ(settings.getEnabledWeapons().size(), 17u);
}

// A value a command cannot take is refused with what was wrong and what would
// be right, and changes nothing. Typed, it is logged as an error and the game
// goes on; from the configuration or the command line it stops the start.
TEST_F(GameConsoleCommandsTest, ValuesOutOfRangeAreRefusedInWords)
{
    Testing::LoadedWeapons weapons;
    // With everything enabled, a refused gun line that still took effect would lower the count of
    // 17 checked at the end.
    for (const Weapon& weapon : Weapon::values()) {
        settings.enableWeapon(weapon, true);
    }
    PersonProfile& ada = addProfile("Ada");
    const PlayerSkinColors colours = ada.getSkinColors();
    // Eight colours with a blank in front. One more before or after makes the nine that skin
    // wants, so the place of the bad one decides the part named: FF8000 first gives Hair top, fff
    // last gives Skin.
    const std::string grey = " 808080 808080 808080 808080 808080 808080 808080 808080";
    struct Case
    {
        // std::string, not const char*, because some lines are put together from grey and need an
        // owner.
        std::string line;
        std::string message;
    };
    // Several rows sit just outside a limit: 17 with guns 0 to 16, 10000 with ammo up to 9999, 4
    // and 3601 with seconds from 5 to 3600. The oversized 99999999999 counts as out of range, not
    // as a malformed number. Upper case is refused in words and colour digits alike.
    const Case cases[] = {
        {"rounds -3", "rounds: '-3' is out of range (0 or more)"},
        {"rounds 3.5", "rounds: '3.5' is not a whole number"},
        {"rounds ten", "rounds: 'ten' is not a whole number"},
        {"rounds 5x", "rounds: '5x' is not a whole number"},
        {"rounds \"\"", "rounds: '' is not a whole number"},
        {"rounds 99999999999", "rounds: '99999999999' is out of range (0 or more)"},
        {"rounds 1 2", "rounds: too many arguments (rounds [number, 0 for no limit])"},
        {"volume 500", "volume: '500' is out of range (0 to 128)"},
        {"volume -1", "volume: '-1' is out of range (0 to 128)"},
        {"volume loud", "volume: 'loud' is not a whole number"},
        {"volume 1 2", "volume: too many arguments (volume [0-128])"},
        {"vsync perhaps", "vsync: 'perhaps' is neither on nor off"},
        {"vsync on off", "vsync: too many arguments (vsync [on|off])"},
        {"ghosts maybe", "ghosts: 'maybe' is neither on nor off"},
        {"ghosts on off", "ghosts: too many arguments (ghosts [on|off])"},
        {"level_selection_mode Random", "level_selection_mode: 'Random' is neither random nor shuffle"},
        {"shot_collision ALL", "shot_collision: 'ALL' is not one of none, large or all"},
        {"shot_collision all none", "shot_collision: too many arguments (shot_collision [none|large|all])"},
        {"music maybe", "music: 'maybe' is neither on nor off"},
        {"music ON", "music: 'ON' is neither on nor off"},
        {"gun 99 false", "gun: '99' is out of range (0 to 16)"},
        {"gun 17 false", "gun: '17' is out of range (0 to 16)"},
        {"gun -1 false", "gun: '-1' is out of range (0 to 16)"},
        {"gun x true", "gun: 'x' is not a whole number"},
        {"gun 3 TRUE", "gun: 'TRUE' is neither true nor false"},
        {"gun 3", "gun: give a weapon number and true or false, or nothing to list the weapons"},
        {"gun 3 true x", "gun: give a weapon number and true or false, or nothing to list the weapons"},
        {"start_ammo_range -5 -1", "start_ammo_range: '-5' is out of range (0 to 9999)"},
        {"start_ammo_range 5 -1", "start_ammo_range: '-1' is out of range (0 to 9999)"},
        {"start_ammo_range 0 10000", "start_ammo_range: '10000' is out of range (0 to 9999)"},
        {"start_ammo_range 10 5", "start_ammo_range: the minimum 10 is above the maximum 5"},
        {"start_ammo_range 1 x", "start_ammo_range: 'x' is not a whole number"},
        {"start_ammo_range 5", "start_ammo_range: give a minimum and a maximum, or nothing to see them "
                               "(start_ammo_range [min max])"},
        {"sudden_death 4 20", "sudden_death: '4' is out of range (5 to 3600)"},
        {"sudden_death 90 3601", "sudden_death: '3601' is out of range (5 to 3600)"},
        {"sudden_death 90 x", "sudden_death: 'x' is not a whole number"},
        {"sudden_death 90",
         "sudden_death: give the seconds of a round and the calm seconds, or nothing to see "
         "them (sudden_death [round calm])"},
        {"skin Ada ff0000", "skin: give a profile name and its 9 colours, or the name alone to see them"},
        {"skin Ada" + grey + " 808080 808080",
         "skin: give a profile name and its 9 colours, or the name alone to see them"},
        {"skin Ada" + grey + " fff",
         "skin: 'fff' is not a colour for Skin: give six digits 0-9 or a-f, such as "
         "ff8000"},
        {"skin Ada FF8000" + grey,
         "skin: 'FF8000' is not a colour for Hair top: give six digits 0-9 or a-f, such as ff8000"},
        {"skin Ada" + grey + " ff80001",
         "skin: 'ff80001' is not a colour for Skin: give six digits 0-9 or a-f, such as ff8000"},
        {"skin Ada" + grey + " ff800g",
         "skin: 'ff800g' is not a colour for Skin: give six digits 0-9 or a-f, such as ff8000"},
    };
    for (const Case& c : cases) {
        // Each line fails twice, first through run, where the exception reaches the caller, then
        // through type, where it is logged after the echoed line.
        EXPECT_EQ(Testing::messageOf<ConsoleException>([&] { run(c.line); }), c.message) << c.line;
        EXPECT_EQ(type(c.line), "]" + c.line + "\nError: " + c.message + "\n") << c.line;
    }
    // Nothing may be stored before the whole line is accepted: "start_ammo_range 5 -1" has a good
    // minimum and the skin line ending in fff has eight good colours, yet the range stays 15 to 15
    // and the colours stay as they were.
    EXPECT_EQ(settings.getMaxRounds(), 0);
    EXPECT_EQ(run("volume"), "Volume: 128\n");
    EXPECT_FALSE(settings.isGhostEnabled());
    EXPECT_EQ(settings.getLevelSelectionMode(), LevelSelectionMode::Random);
    EXPECT_EQ(settings.getShotCollision(), ShotCollisionSetting::None);
    EXPECT_FALSE(menu.isMusicEnabled());
    EXPECT_EQ(settings.getEnabledWeapons().size(), 17u);
    EXPECT_EQ(settings.getAmmoRange(), (GameSettings::AmmoRange{15, 15}));
    EXPECT_EQ(ada.getSkinColors(), colours);
}

TEST_F(GameConsoleCommandsTest, ATypedLineThatFailsIsLoggedAndTheGameGoesOn)
{
    struct Case
    {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"rouns 10", "Error: unknown command 'rouns' (did you mean 'rounds'?)\n"},
        {"alias echo x", "Error: Alias registration : name \"echo\" is already registered\n"},
    };
    addProfile("Ada");
    for (const Case& c : cases) {
        EXPECT_EQ(type(c.line), "]" + std::string(c.line) + "\n" + c.error) << c.line;
    }

    // An alias runs its commands as part of the typed line; the rest of a
    // failed line is dropped, and the next line runs as usual.
    services.console.exec("alias bad \"rounds 4; rounds x; rounds 9\"");
    // rounds 4 has run before rounds x fails, and its effect stays. rounds 9 and the echo after
    // the alias are skipped, which is why the limit below is 4 and no output of echo appears.
    EXPECT_EQ(type("bad; echo dropped"), "]bad; echo dropped\nError: rounds: 'x' is not a whole number\n");
    EXPECT_EQ(settings.getMaxRounds(), 4);
    EXPECT_EQ(type("rounds"), "]rounds\nMax rounds: 4\n");
    EXPECT_EQ(services.console.getInput(), "");

    // So does a script run from the typed line: it stops at its failing line.
    services.directory.write("bad.script", "rounds 6\nghosts on\nrounds six\nrounds 8\n");
    EXPECT_EQ(type("exec bad.script"), "]exec bad.script\nExecuting file: bad.script\n"
                                       "Error: bad.script, line 3: rounds: 'six' is not a whole number\n");
    EXPECT_EQ(settings.getMaxRounds(), 6);
    EXPECT_TRUE(settings.isGhostEnabled());
    EXPECT_EQ(services.console.getRunningScriptFile(), nullptr);
    // 17 is the length of the echo: the ], the 15 characters of the command and the line break.
    // The script's own output must follow directly.
    EXPECT_EQ(type("exec bad.script").find("Executing file: bad.script\n"), 17u) << "it runs again";
}

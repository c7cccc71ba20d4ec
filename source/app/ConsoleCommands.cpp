/*
 * Registers the console commands that show or change match settings, sound, video, skins and
 * weapons, and those that play, list and check recordings. The usual command is a lambda that
 * checks its argument count, prints the current value when given no arguments, and otherwise reads
 * them through args and stores them in the live object; the longer ones hand over to a function of
 * their own. Bad input ends in args.fail, and the code after it relies on that call not returning.
 * The lambdas hold references, so the objects passed in must outlive the last command run.
 */
#include "app/ConsoleCommands.h"

#include "app/ReplayPlayer.h"
#include "base/Color.h"
#include "base/File.h"
#include "base/Format.h"
#include "console/Console.h"
#include "match/Game.h"
#include "match/ReplayFolder.h"
#include "match/Round.h"
#include "menu/Menu.h"
#include "people/PersonProfile.h"
#include "people/PlayerSkinColors.h"
#include "platform/AppService.h"
#include "platform/Sound.h"
#include "platform/Video.h"
#include "renderer/Renderer.h"
#include "world/GameSettings.h"
#include "world/Weapon.h"

#include <SDL_mixer.h>

#include <array>
#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace Korvo {

namespace {

using Arguments = Console::Arguments;

// The arguments after the command name.
std::size_t argumentCount(const Arguments& args)
{
    // Index 0 holds the command name, so the first real argument is get(1) and the last is
    // get(argumentCount). The length must be at least 1, or the subtraction would wrap to a huge
    // count.
    return args.length() - 1;
}

const char* onOff(bool on)
{
    return on ? "on" : "off";
}

// The most bullets a fighter may start a round with; the bullets he picks up
// come on top, so the count must stay far from the limit of its type.
const int MAX_START_AMMO = 9999;

// The words of a switch, "on" first.
const std::vector<std::string> ON_OFF = {"on", "off"};

// Refuses a line with more arguments than the command takes, naming its forms.
void checkAtMost(const Arguments& args, std::size_t most, const std::string& forms)
{
    // Only the upper limit is checked here; a command that also needs a minimum has to test the
    // count itself, as "replay" does.
    if (argumentCount(args) > most) {
        args.fail("too many arguments (" + args.get(0) + " " + forms + ")");
    }
}

// Six lower-case hexadecimal digits, as skin files are written.
bool isColour(const std::string& text)
{
    if (text.size() != 6) {
        return false;
    }
    for (const char c : text) {
        // The cast matters because isdigit is undefined for a negative char, which a byte above
        // 127 can be. Capitals are refused: "ff8000" passes, "FF8000" fails at its first letter.
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) {
            return false;
        }
    }
    return true;
}

const char* enabledText(bool enabled)
{
    return enabled ? "enabled" : "disabled";
}

// One table serves both directions: setting to word for printing, and word to setting for the
// command. The "shot_collision" command uses the position of the chosen word as an index here, so
// a new setting needs just a new row and a larger array size.
const std::array<std::pair<const char*, ShotCollisionSetting>, 3> SHOT_COLLISION_WORDS = {{
    {"none", ShotCollisionSetting::None},
    {"large", ShotCollisionSetting::Large},
    {"all", ShotCollisionSetting::All},
}};

const char* shotCollisionWord(ShotCollisionSetting setting)
{
    for (const auto& entry : SHOT_COLLISION_WORDS) {
        if (entry.second == setting) {
            return entry.first;
        }
    }
    // Reached only for a setting without a row in the table; the three rows above return from the
    // loop.
    return "none";
}

// Indexed by the same part number as PlayerSkinColors, so the order here must match the order of
// its parts. If PARTS grew without a new label, the last entries would be null pointers.
const std::array<const char*, PlayerSkinColors::PARTS> SKIN_LABELS = {
    "Hair top",  "Hair bottom", "Body outer", "Body inner", "Arm outer",
    "Arm inner", "Trousers",    "Shoes",      "Skin"};

void printGlInfo(Console& console)
{
    // The commands are registered before the window is opened, so this one can run while there is
    // no renderer to ask.
    if (globRenderer == nullptr) {
        console.printLine("OpenGL info: no renderer yet");
        return;
    }
    const Renderer::Info info = globRenderer->getInfo();
    console.printLine("\n===OpenGL info===");
    console.printLine(Format("Vendor     : {0}") << info.vendor);
    console.printLine(Format("Renderer   : {0}") << info.renderer);
    console.printLine(Format("Version    : {0}") << info.version);
    console.printLine("Extensions :");
    if (info.extensions.empty()) {
        console.printLine("...No supported extensions");
    }
    for (const std::string& extension : info.extensions) {
        console.printLine(Format("...{0}") << extension);
    }
    console.printLine("");
}

// The argument count picks the form: 0 lists the profiles, 1 shows the colours of one, and 1 +
// PARTS, that is 10, sets them all. The profiles belong to the menu and are changed in place.
void skinCommand(Console& console, Menu& menu, const Arguments& args)
{
    Menu::ProfileMap& profiles = menu.getPersonProfiles();
    const std::size_t count = argumentCount(args);
    if (count == 0) {
        console.printLine(Format("Available skins ({0}):") << profiles.size());
        for (const auto& entry : profiles) {
            console.printLine(Format("   \"{0}\"") << entry.first);
        }
        return;
    }
    // Anything between the two forms is refused, so a name with five colours fails here instead of
    // reading past the end of the arguments below.
    if (count != 1 && count != 1 + PlayerSkinColors::PARTS) {
        args.fail(Format("give a profile name and its {0} colours, or the name alone to see them")
                  << PlayerSkinColors::PARTS);
    }
    PersonProfile* profile = menu.getPersonProfile(args.get(1));
    // An unknown name is only reported, not failed as a malformed line is, so a configuration
    // script that names a missing profile goes on with its next line.
    if (profile == nullptr) {
        console.printLine(Format("No profile found for name: {0}") << args.get(1));
        return;
    }
    if (count == 1) {
        console.print(Format("Skin \"{0}\":\n") << args.get(1));
        const PlayerSkinColors& colors = profile->getSkinColors();
        for (std::size_t part = 0; part < PlayerSkinColors::PARTS; ++part) {
            const Color& color = colors[part];
            // The casts make the components print as numbers, whatever small integer type the
            // colour keeps them in.
            console.printLine(Format("   {0}: ({1}, {2}, {3})")
                              << SKIN_LABELS[part] << int(color.r) << int(color.g) << int(color.b));
        }
        return;
    }
    // All nine are read before any is set, so a bad colour changes nothing.
    PlayerSkinColors colors;
    // The name is argument 1, so part 0 is read from argument 2 and part 8, the last, from
    // argument 10. The colours gather in a local copy until the loop is through.
    for (std::size_t part = 0; part < PlayerSkinColors::PARTS; ++part) {
        const std::string& text = args.get(2 + part);
        if (!isColour(text)) {
            args.fail("'" + text + "' is not a colour for " + SKIN_LABELS[part] +
                      ": give six digits 0-9 or a-f, such as ff8000");
        }
        colors[part].fromString(text);
    }
    profile->setSkinColors(colors);
    console.printLine(Format("Skin \"{0}\": OK") << args.get(1));
}

// With no arguments the weapons are listed with their numbers; with two, the weapon of that number
// is switched on or off. A number without true or false is refused, as it says nothing about what
// to do.
void gunCommand(Console& console, GameSettings& settings, const Arguments& args)
{
    const std::vector<Weapon>& weapons = Weapon::values();
    const std::size_t count = argumentCount(args);
    if (count == 1 || count > 2) {
        args.fail("give a weapon number and true or false, or nothing to list the weapons");
    }
    if (count == 2) {
        // An empty list would make the upper bound of the number -1, below the lower bound 0, so
        // it gets a message of its own first.
        if (weapons.empty()) {
            args.fail("no weapons are loaded");
        }
        const int number = args.getInt(1, 0, static_cast<int>(weapons.size()) - 1);
        // getChoice gives the position of the word in the list, so "true" is 0 and enables the
        // weapon, while "false" is 1 and disables it.
        const bool enable = args.getChoice(2, {"true", "false"}) == 0;
        const Weapon& weapon = weapons[std::size_t(number)];
        settings.enableWeapon(weapon, enable);
        console.printLine(Format("\t{0}. {1} {2}") << number << weapon.getName() << enabledText(enable));
        return;
    }
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        // The index printed here is the number the two-argument form takes: with 12 weapons, 0 to
        // 11.
        console.printLine(Format("\t{0,2}. {1,-13} {2}")
                          << i << weapons[i].getName() << enabledText(settings.isWeaponEnabled(weapons[i])));
    }
}

void ammoRangeCommand(Console& console, GameSettings& settings, const Arguments& args)
{
    const std::size_t count = argumentCount(args);
    if (count == 2) {
        const int minimum = args.getInt(1, 0, MAX_START_AMMO);
        const int maximum = args.getInt(2, 0, MAX_START_AMMO);
        // The order is checked before the settings are touched, so "5 3" leaves the old range in
        // place. Equal values pass: "10 10" fixes the count at 10.
        if (maximum < minimum) {
            args.fail(Format("the minimum {0} is above the maximum {1}") << minimum << maximum);
        }
        settings.setAmmoRange({minimum, maximum});
    } else if (count == 0) {
        console.printLine(Format("\tmin = {0}\n\tmax = {1}")
                          << settings.getAmmoRange().first << settings.getAmmoRange().second);
    } else {
        args.fail("give a minimum and a maximum, or nothing to see them (" + args.get(0) + " [min max])");
    }
}

// Works like the ammunition range, with two arguments to set and none to show, but the two times
// are independent: each is held to the same bounds and neither has to be the larger.
void suddenDeathCommand(Console& console, GameSettings& settings, const Arguments& args)
{
    const std::size_t count = argumentCount(args);
    if (count == 2) {
        const int roundSeconds =
            args.getInt(1, GameSettings::SUDDEN_DEATH_MIN, GameSettings::SUDDEN_DEATH_MAX);
        const int calmSeconds =
            args.getInt(2, GameSettings::SUDDEN_DEATH_MIN, GameSettings::SUDDEN_DEATH_MAX);
        settings.setSuddenDeathTimes(roundSeconds, calmSeconds);
    } else if (count == 0) {
        console.printLine(Format("Sudden death after {0} s of a round or {1} s without anybody hurt")
                          << settings.getSuddenDeathTime() << settings.getSuddenDeathCalm());
    } else {
        args.fail("give the seconds of a round and the calm seconds, or nothing to see them (" + args.get(0) +
                  " [round calm])");
    }
}

} // namespace

// Needs to run once, before the configuration script and the command line are executed, since both
// may use these commands.
void ConsoleCommands::registerCommands(Console& console, AppService& service, Menu& menu,
                                       GameSettings& settings)
{
    console.setLast(15);

    // The message reads the setting again after the change, so it tells the new state. This
    // command and "show_fps" are plain toggles that ignore any arguments.
    console.registerCommand("switch_render_mode", [&settings](Console& out, const Arguments&) {
        settings.setWireframe(!settings.isWireframe());
        out.printLine(settings.isWireframe() ? "Rendering mode switched to wireframe"
                                             : "Rendering mode switched to solid");
    });

    console.registerCommand("show_fps", [&settings](Console& out, const Arguments&) {
        settings.setShowFps(!settings.isShowFps());
        out.printLine(settings.isShowFps() ? "Fps counter shown" : "Fps counter hidden");
    });

    console.registerCommand("gl_info", [](Console& out, const Arguments&) { printGlInfo(out); });

    // Capturing this local reference by reference binds the lambda to the Video object itself, not
    // to the local name, so it stays usable after this function returns. The same goes for sound
    // below.
    Video& video = service.video;
    console.registerCommand("vsync", [&video](Console& out, const Arguments& args) {
        const std::size_t count = argumentCount(args);
        checkAtMost(args, 1, "[on|off]");
        if (count == 0) {
            out.printLine(Format("Vertical synchronization: {0}") << onOff(video.getSwapInterval() == 1));
        } else {
            // "on" comes first in ON_OFF, so choice 0 becomes swap interval 1 and choice 1 becomes
            // interval 0.
            video.setSwapInterval(args.getChoice(1, ON_OFF) == 0 ? 1 : 0);
        }
    });

    // The mixer starts at full volume; the command is the only one to change it.
    Sound& sound = service.sound;
    // The command remembers the last volume itself, to show it later. The number lives on the heap
    // because it must outlast this function, and because a lambda that is not mutable may change
    // what a captured pointer points to but not a captured int.
    auto volume = std::make_shared<int>(MIX_MAX_VOLUME);
    console.registerCommand("volume", [&sound, volume](Console& out, const Arguments& args) {
        checkAtMost(args, 1, "[0-" + std::to_string(MIX_MAX_VOLUME) + "]");
        if (argumentCount(args) == 0) {
            out.printLine(Format("Volume: {0}") << *volume);
            return;
        }
        *volume = args.getInt(1, 0, MIX_MAX_VOLUME);
        sound.volume(*volume);
    });

    console.registerCommand("rounds", [&settings](Console& out, const Arguments& args) {
        checkAtMost(args, 1, "[number, 0 for no limit]");
        if (argumentCount(args) == 1) {
            // Zero is within the bounds because it stands for no limit.
            settings.setMaxRounds(args.getInt(1, 0, INT_MAX));
        } else {
            out.printLine(Format("Max rounds: {0}") << settings.getMaxRounds());
        }
    });

    console.registerCommand("ghosts", [&settings](Console& out, const Arguments& args) {
        checkAtMost(args, 1, "[on|off]");
        if (argumentCount(args) == 1) {
            settings.setGhostEnabled(args.getChoice(1, ON_OFF) == 0);
        } else {
            out.printLine(Format("Ghost Mode [on/off]: {0}") << onOff(settings.isGhostEnabled()));
        }
    });

    console.registerCommand("level_selection_mode", [&settings](Console& out, const Arguments& args) {
        checkAtMost(args, 1, "[random|shuffle]");
        if (argumentCount(args) == 1) {
            settings.setLevelSelectionMode(args.getChoice(1, {"random", "shuffle"}) == 0
                                               ? LevelSelectionMode::Random
                                               : LevelSelectionMode::Shuffle);
        } else {
            const bool random = settings.getLevelSelectionMode() == LevelSelectionMode::Random;
            out.printLine(Format("Level selection mode [random/shuffle]: {0}")
                          << (random ? "random" : "shuffle"));
        }
    });

    console.registerCommand("shot_collision", [&settings](Console& out, const Arguments& args) {
        checkAtMost(args, 1, "[none|large|all]");
        if (argumentCount(args) == 0) {
            out.printLine(Format("Shot collision: {0}") << shotCollisionWord(settings.getShotCollision()));
            return;
        }
        // Taking the words from the table keeps their positions equal to its rows: "large" gives
        // choice 1, and row 1 holds ShotCollisionSetting::Large.
        std::vector<std::string> words;
        for (const auto& entry : SHOT_COLLISION_WORDS) {
            words.push_back(entry.first);
        }
        const auto& entry = SHOT_COLLISION_WORDS[args.getChoice(1, words)];
        settings.setShotCollision(entry.second);
        out.printLine(Format("Shot collision setting changed to: {0}") << entry.first);
    });

    console.registerCommand("music", [&menu](Console& out, const Arguments& args) {
        checkAtMost(args, 1, "[on|off]");
        if (argumentCount(args) == 0) {
            out.printLine(Format("Music: {0}") << onOff(menu.isMusicEnabled()));
            return;
        }
        menu.enableMusic(args.getChoice(1, ON_OFF) == 0);
    });

    // Does nothing, and prints nothing, while another screen than the menu is current.
    console.registerCommand("joy_scan", [&menu](Console&, const Arguments&) {
        if (menu.isCurrent()) {
            menu.joyRescan();
        }
    });

    console.registerCommand("skin",
                            [&menu](Console& out, const Arguments& args) { skinCommand(out, menu, args); });

    console.registerCommand(
        "gun", [&settings](Console& out, const Arguments& args) { gunCommand(out, settings, args); });

    console.registerCommand("start_ammo_range", [&settings](Console& out, const Arguments& args) {
        ammoRangeCommand(out, settings, args);
    });

    console.registerCommand("sudden_death", [&settings](Console& out, const Arguments& args) {
        suddenDeathCommand(out, settings, args);
    });
}

void ConsoleCommands::registerReplayCommands(Console& console, Game& game, ReplayPlayer& player)
{
    console.registerVariable("replays_keep", Console::ARCHIVE, Console::Variable::from(game.replaysKeep()));
    console.registerCommand("replay", [&game, &player](Console& out, const Arguments& args) {
        if (argumentCount(args) != 1) {
            args.fail("replay FILE: a file of " + game.getReplayFolder() + " or any path");
        }
        const std::string& name = args.get(1);
        const std::string inFolder = game.getReplayFolder() + "/" + name;
        // A file found under the name as given wins over one in the replay folder. For "a.rep"
        // with the folder "replays", "replays/a.rep" is taken only if "a.rep" itself does not
        // exist. If neither exists the plain name goes to playFile.
        const std::string path = !File::exists(name) && File::exists(inFolder) ? inFolder : name;
        if (player.playFile(path)) {
            out.printLine(Format("Playing {0}: Space pauses, F four times as fast, N one step, Escape leaves")
                          << path);
        }
    });
    console.registerCommand("replays", [&game](Console& out, const Arguments& args) {
        checkAtMost(args, 0, "");
        const std::vector<std::string> names = ReplayFolder::list(game.getReplayFolder());
        out.printLine(Format("{0} replays in {1} (newest last)") << names.size() << game.getReplayFolder());
        for (const std::string& name : names) {
            out.printLine(name);
        }
    });
    console.registerCommand("world_checksum", [&game](Console& out, const Arguments& args) {
        checkAtMost(args, 0, "");
        // The game has a round only while one is being played, so the pointer must be tested on
        // every call and not kept.
        const Round* round = game.getRound();
        if (round == nullptr) {
            out.printLine("No round is being played");
            return;
        }
        // Sixteen hexadecimal digits for 64 bits, plus the closing zero byte. The format pads with
        // zeros, so 255 prints as 00000000000000ff and two checksums line up digit by digit.
        char digits[17] = {};
        std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(round->checksum()));
        // The step goes with the digits because a checksum describes the world at that one step.
        out.printLine(Format("Step {0}: {1}") << round->getStep() << digits);
    });
}

} // namespace Korvo

#include "app/ConsoleCommands.h"

#include "base/Color.h"
#include "base/Format.h"
#include "console/Console.h"
#include "menu/Menu.h"
#include "people/PersonProfile.h"
#include "people/PlayerSkinColors.h"
#include "platform/AppService.h"
#include "platform/Sound.h"
#include "platform/Video.h"
#include "renderer/Renderer.h"
#include "world/GameSettings.h"
#include "world/Weapon.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace Korvo {

namespace {

using Arguments = Console::Arguments;

// The arguments after the command name.
std::size_t argumentCount(const Arguments& args)
{
    return args.length() - 1;
}

const char* onOff(bool on)
{
    return on ? "on" : "off";
}

const char* enabledText(bool enabled)
{
    return enabled ? "enabled" : "disabled";
}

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
    return "none";
}

const std::array<const char*, PlayerSkinColors::PARTS> SKIN_LABELS = {
    "Hair top",  "Hair bottom", "Body outer", "Body inner", "Arm outer",
    "Arm inner", "Trousers",    "Shoes",      "Skin"};

void printGlInfo(Console& console)
{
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
    if (count != 1 && count != 1 + PlayerSkinColors::PARTS) {
        return;
    }
    PersonProfile* profile = menu.getPersonProfile(args.get(1));
    if (profile == nullptr) {
        console.printLine(Format("No profile found for name: {0}") << args.get(1));
        return;
    }
    if (count == 1) {
        console.print(Format("Skin \"{0}\":\n") << args.get(1));
        const PlayerSkinColors& colors = profile->getSkinColors();
        for (std::size_t part = 0; part < PlayerSkinColors::PARTS; ++part) {
            const Color& color = colors[part];
            console.printLine(Format("   {0}: ({1}, {2}, {3})")
                              << SKIN_LABELS[part] << int(color.r) << int(color.g) << int(color.b));
        }
        return;
    }
    // All nine are read before any is set, so a bad colour changes nothing.
    PlayerSkinColors colors;
    for (std::size_t part = 0; part < PlayerSkinColors::PARTS; ++part) {
        colors[part].fromString(args.get(2 + part));
    }
    profile->setSkinColors(colors);
    console.printLine(Format("Skin \"{0}\": OK") << args.get(1));
}

void gunCommand(Console& console, GameSettings& settings, const Arguments& args)
{
    const std::vector<Weapon>& weapons = Weapon::values();
    if (argumentCount(args) == 2) {
        const int number = std::stoi(args.get(1));
        if (number < 0 || std::size_t(number) >= weapons.size()) {
            return;
        }
        const Weapon& weapon = weapons[std::size_t(number)];
        const bool enable = args.get(2) == "true";
        settings.enableWeapon(weapon, enable);
        console.printLine(Format("\t{0}. {1} {2}") << number << weapon.getName() << enabledText(enable));
        return;
    }
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        console.printLine(Format("\t{0,2}. {1,-13} {2}")
                          << i << weapons[i].getName() << enabledText(settings.isWeaponEnabled(weapons[i])));
    }
}

void ammoRangeCommand(Console& console, GameSettings& settings, const Arguments& args)
{
    const std::size_t count = argumentCount(args);
    if (count == 2) {
        const int minimum = std::stoi(args.get(1));
        const int maximum = std::stoi(args.get(2));
        if (minimum >= 0 && maximum >= minimum) {
            settings.setAmmoRange({minimum, maximum});
        }
    } else if (count == 0) {
        console.printLine(Format("\tmin = {0}\n\tmax = {1}")
                          << settings.getAmmoRange().first << settings.getAmmoRange().second);
    } else {
        console.printLine(Format("{0}: {0} [min max]") << args.get(0));
    }
}

void suddenDeathCommand(Console& console, GameSettings& settings, const Arguments& args)
{
    const std::size_t count = argumentCount(args);
    const auto allowed = [](int seconds) {
        return seconds >= GameSettings::SUDDEN_DEATH_MIN && seconds <= GameSettings::SUDDEN_DEATH_MAX;
    };
    if (count == 2) {
        const int roundSeconds = std::stoi(args.get(1));
        const int calmSeconds = std::stoi(args.get(2));
        if (allowed(roundSeconds) && allowed(calmSeconds)) {
            settings.setSuddenDeathTimes(roundSeconds, calmSeconds);
            return;
        }
    } else if (count == 0) {
        console.printLine(Format("Sudden death after {0} s of a round or {1} s without anybody hurt")
                          << settings.getSuddenDeathTime() << settings.getSuddenDeathCalm());
        return;
    }
    console.printLine(Format("{0}: {0} [round seconds] [calm seconds], each {1} to {2}")
                      << args.get(0) << GameSettings::SUDDEN_DEATH_MIN << GameSettings::SUDDEN_DEATH_MAX);
}

} // namespace

void ConsoleCommands::registerCommands(Console& console, AppService& service, Menu& menu,
                                       GameSettings& settings)
{
    console.setLast(15);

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

    Video& video = service.video;
    console.registerCommand("vsync", [&video](Console& out, const Arguments& args) {
        const std::size_t count = argumentCount(args);
        if (count == 0) {
            out.printLine(Format("Vertical synchronization: {0}") << onOff(video.getSwapInterval() == 1));
        } else if (count == 1) {
            video.setSwapInterval(args.get(1) == "on" ? 1 : 0);
        }
    });

    Sound& sound = service.sound;
    console.registerCommand("volume", [&sound](Console&, const Arguments& args) {
        if (argumentCount(args) == 1) {
            sound.volume(std::stoi(args.get(1)));
        }
    });

    console.registerCommand("rounds", [&settings](Console& out, const Arguments& args) {
        if (argumentCount(args) == 1) {
            settings.setMaxRounds(std::stoi(args.get(1)));
        } else {
            out.printLine(Format("Max rounds: {0}") << settings.getMaxRounds());
        }
    });

    console.registerCommand("ghosts", [&settings](Console& out, const Arguments& args) {
        if (argumentCount(args) == 1 && (args.get(1) == "on" || args.get(1) == "off")) {
            settings.setGhostEnabled(args.get(1) == "on");
        } else {
            out.printLine(Format("Ghost Mode [on/off]: {0}") << onOff(settings.isGhostEnabled()));
        }
    });

    console.registerCommand("level_selection_mode", [&settings](Console& out, const Arguments& args) {
        if (argumentCount(args) == 1 && args.get(1) == "random") {
            settings.setLevelSelectionMode(LevelSelectionMode::Random);
        } else if (argumentCount(args) == 1 && args.get(1) == "shuffle") {
            settings.setLevelSelectionMode(LevelSelectionMode::Shuffle);
        } else {
            const bool random = settings.getLevelSelectionMode() == LevelSelectionMode::Random;
            out.printLine(Format("Level selection mode [random/shuffle]: {0}")
                          << (random ? "random" : "shuffle"));
        }
    });

    console.registerCommand("shot_collision", [&settings](Console& out, const Arguments& args) {
        if (argumentCount(args) != 1) {
            out.printLine(Format("Shot collision: {0}") << shotCollisionWord(settings.getShotCollision()));
            return;
        }
        for (const auto& entry : SHOT_COLLISION_WORDS) {
            if (args.get(1) == entry.first) {
                settings.setShotCollision(entry.second);
                out.printLine(Format("Shot collision setting changed to: {0}") << entry.first);
                return;
            }
        }
        out.printLine("Allowed values: [none, large, all]");
    });

    console.registerCommand("music", [&menu](Console&, const Arguments& args) {
        if (argumentCount(args) == 1 && (args.get(1) == "on" || args.get(1) == "off")) {
            menu.enableMusic(args.get(1) == "on");
        }
    });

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

} // namespace Korvo

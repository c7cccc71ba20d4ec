#pragma once

#include "e2e/Process.h"
#include "e2e/XDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace Korvo::EndToEnd {

// What a player does at the keyboard and the mouse, and what he sees, on the
// 1920 x 1080 screen of a test.
constexpr int SCREEN_WIDTH = 1920;
constexpr int SCREEN_HEIGHT = 1080;

inline bool xdotool(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command = {"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return Process::run(command, 20s) == 0;
}

// The menu fills this screen at 11/8 of its size: its control area's origin
// lies 396 pixels from the left and 108 from the bottom.
constexpr float MENU_SCALE = 1.375f;
constexpr int MENU_X = 396;
constexpr int MENU_Y = 108;

// The screen column and row (y down from the top) in the middle of a pixel of
// the menu's control area (y up from its bottom).
inline int menuColumn(int x)
{
    return int(std::floor(float(MENU_X) + MENU_SCALE * (float(x) + 0.5f)));
}
inline int menuRow(int y)
{
    return SCREEN_HEIGHT - 1 - int(std::floor(float(MENU_Y) + MENU_SCALE * (float(y) + 0.5f)));
}

inline XDisplay::Pixel menuPixel(XDisplay& display, int x, int y)
{
    return display.pixel(menuColumn(x), menuRow(y));
}

// What the screen shows of a rectangle of the control area, whose top-left
// pixel is (x, y).
inline XDisplay::Picture menuCapture(XDisplay& display, int x, int y, int width, int height)
{
    return display.capture(menuColumn(x), menuRow(y), int(MENU_SCALE * float(width)),
                           int(MENU_SCALE * float(height)));
}

// A point of the menu's control area under the mouse.
inline std::vector<std::string> at(int x, int y)
{
    return {"mousemove", std::to_string(menuColumn(x)), std::to_string(menuRow(y) + 1)};
}

inline bool clickAt(int x, int y, int clicks = 1)
{
    std::vector<std::string> command = at(x, y);
    command.insert(command.end(), {"click", "--repeat", std::to_string(clicks), "--delay", "80", "1"});
    return xdotool(command);
}

inline void pause(std::chrono::milliseconds time)
{
    std::this_thread::sleep_for(time);
}

const XDisplay::Pixel CONSOLE_PANEL{238, 221, 0};
const XDisplay::Pixel MENU_BACKGROUND{192, 192, 192};
const XDisplay::Pixel LIST_BACKGROUND{255, 255, 255};
const XDisplay::Pixel LIST_HIGHLIGHT{0, 0, 200};
const XDisplay::Pixel VIEW_BORDER{255, 0, 0};
const XDisplay::Pixel SCORE_TITLE{0, 0, 255};

// Opens the console and waits until it is shown: only then are typed keys
// turned into text for it.
inline bool openConsole(XDisplay& display)
{
    return xdotool({"key", "grave"}) &&
           waitUntil([&] { return display.pixel(SCREEN_WIDTH / 2, 4) == CONSOLE_PANEL; }, 60s);
}

inline bool closeConsole(XDisplay& display)
{
    return xdotool({"key", "grave"}) &&
           waitUntil([&] { return !(display.pixel(SCREEN_WIDTH / 2, 4) == CONSOLE_PANEL); }, 60s);
}

// Types a line and Enter, into the console or the menu's name field.
inline bool typeLine(const std::string& text)
{
    return xdotool({"type", "--delay", "20", text}) && xdotool({"key", "Return"});
}

// The screen mode list's rows (0: full screen, 1: split screen) as the menu
// draws them, the chosen one highlighted.
inline bool screenModeHighlighted(XDisplay& display, int row)
{
    return menuPixel(display, 800, 528 - 16 * row) == LIST_HIGHLIGHT &&
           menuPixel(display, 800, 528 - 16 * (1 - row)) == LIST_BACKGROUND;
}

// The menu is on screen: its grey background around the white persons list
// and a screen mode chosen.
inline bool menuShown(XDisplay& display)
{
    return display.pixel(5, 5) == MENU_BACKGROUND && menuPixel(display, 40, 390) == LIST_BACKGROUND &&
           (screenModeHighlighted(display, 0) || screenModeHighlighted(display, 1));
}

const XDisplay::Pixel NOTICE_BOX{255, 204, 204};

// The menu's notice box in the middle of the screen, in the menu's scale, for
// a text of this length.
inline bool noticeShown(XDisplay& display, const std::string& text)
{
    const int width = 8 * int(text.size()) + 60;
    const int left = int(std::floor(float(SCREEN_WIDTH) / 2.0f - MENU_SCALE * float(width / 2)));
    return display.pixel(left + int(10 * MENU_SCALE), SCREEN_HEIGHT / 2 - 4) == NOTICE_BOX;
}

// Whether row i of the players list holds a name (dark text on white).
inline bool playerListed(XDisplay& display, int row)
{
    const XDisplay::Picture picture = menuCapture(display, 204, 538 - 18 * row, 110, 16);
    for (const XDisplay::Pixel& pixel : picture.pixels) {
        if (pixel.r < 100 && pixel.g < 100 && pixel.b < 100) {
            return true;
        }
    }
    return false;
}

// Double clicks a row of the persons list, which makes that person the next
// player, and waits until the players list shows him. The pause after keeps
// the next double click from counting as the third and fourth click.
inline bool addPlayer(XDisplay& display, int personRow, int playerRow)
{
    const bool added = clickAt(50, 530 - 18 * personRow, 2) &&
                       waitUntil([&] { return playerListed(display, playerRow); }, 20s);
    pause(800ms);
    return added;
}

// F1, then the answer to "Clear statistics? (Y/N)" once it is asked.
inline bool startMatch(XDisplay& display, bool clearStatistics)
{
    if (!xdotool({"key", "F1"}) ||
        !waitUntil([&] { return noticeShown(display, "Clear statistics? (Y/N)"); }, 30s)) {
        return false;
    }
    // A loaded game may miss a key; the answer is given again while the
    // question stands.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!xdotool({"key", clearStatistics ? "y" : "n"})) {
            return false;
        }
        if (waitUntil([&] { return !noticeShown(display, "Clear statistics? (Y/N)"); }, 10s)) {
            return true;
        }
    }
    return false;
}

inline std::size_t distinctColours(const XDisplay::Picture& picture)
{
    std::set<std::tuple<int, int, int>> colours;
    for (const XDisplay::Pixel& pixel : picture.pixels) {
        colours.emplace(pixel.r, pixel.g, pixel.b);
    }
    return colours.size();
}

// A level drawn in this rectangle: textured walls and background give many
// colours, where a cleared screen, a curtain or the menu give a handful.
inline bool levelDrawn(XDisplay& display, int x, int y, int width, int height)
{
    const XDisplay::Picture picture = display.capture(x, y, width, height);
    std::size_t grey = 0;
    for (const XDisplay::Pixel& pixel : picture.pixels) {
        grey += pixel == MENU_BACKGROUND ? 1 : 0;
    }
    return distinctColours(picture) >= 64 && grey * 10 < picture.pixels.size();
}

// One statistic of a person in the persons file the game wrote.
inline int statistic(const std::string& file, const std::string& name, const std::string& key)
{
    const std::size_t start = file.find("\"name\": \"" + name + "\"");
    if (start == std::string::npos) {
        ADD_FAILURE() << name << " is not in " << file;
        return -1;
    }
    const std::string person = file.substr(start, file.find('}', start) - start);
    std::smatch match;
    if (!std::regex_search(person, match, std::regex("\"" + key + "\": (-?\\d+)"))) {
        ADD_FAILURE() << key << " is not in " << person;
        return -1;
    }
    return std::stoi(match[1]);
}

} // namespace Korvo::EndToEnd

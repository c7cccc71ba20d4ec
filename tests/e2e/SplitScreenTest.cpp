#include "e2e/GameRun.h"
#include "e2e/PlayerActions.h"
#include "e2e/XDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvo::EndToEnd;

namespace {

// Persons without profile folders: nobody's script moves them, so every
// fighter stays alive and every view shows the level.
const char* const PERSONS = R"({"persons": [
    {"name": "Ann", "shots": 0, "hits": 0, "kills": 0, "wins": 0, "penalties": 0, "games": 0, "timeAlive": 0,
     "totalGameTime": 0},
    {"name": "Ben", "shots": 0, "hits": 0, "kills": 0, "wins": 0, "penalties": 0, "games": 0, "timeAlive": 0,
     "totalGameTime": 0},
    {"name": "Cid", "shots": 0, "hits": 0, "kills": 0, "wins": 0, "penalties": 0, "games": 0, "timeAlive": 0,
     "totalGameTime": 0},
    {"name": "Dan", "shots": 0, "hits": 0, "kills": 0, "wins": 0, "penalties": 0, "games": 0, "timeAlive": 0,
     "totalGameTime": 0}
  ], "playing": []})";

// A player's view in window coordinates (y up from the bottom), as a person
// sees it: a half or a quarter of the screen less its red border.
struct View
{
    int x;
    int y;
    int width = SCREEN_WIDTH / 2 - 4;
};
constexpr int VIEW_HEIGHT = SCREEN_HEIGHT / 2 - 4;

// The border just outside each side of the view, and a level inside it.
bool viewShown(XDisplay& display, const View& view)
{
    const int top = SCREEN_HEIGHT - view.y - VIEW_HEIGHT; // the view's first screen row
    const int middleX = view.x + view.width / 2;
    const int middleY = top + VIEW_HEIGHT / 2;
    return display.pixel(view.x - 1, middleY) == VIEW_BORDER &&
           display.pixel(view.x + view.width, middleY) == VIEW_BORDER &&
           display.pixel(middleX, top - 1) == VIEW_BORDER &&
           display.pixel(middleX, top + VIEW_HEIGHT) == VIEW_BORDER &&
           levelDrawn(display, view.x + 4, top + 4, view.width - 8, VIEW_HEIGHT - 8);
}

} // namespace

// Split screen is chosen in the menu and matches of two, three and four
// players are started one after the other, each showing one bordered view
// per fighter. The machine has no audio device: the game says so once and
// plays on without sound.
TEST(SplitScreenTest, EachPlayerGetsABorderedViewAndNoAudioDeviceStopsNobody)
{
    XDisplay display;
    GameRun game;
    game.write("data/persons.json", PERSONS);
    game.start({"dump ready.log"}, {{"SDL_AUDIODRIVER", std::string("korvo_no_such_device")}});
    ASSERT_TRUE(game.waitForFile("ready.log"));
    const std::string ready = game.read("ready.log");
    EXPECT_NE(ready.find("\n===Initialization of sound sub-system===\n...Starting SDL_mixer library\n"
                         "SDL_Mixer error: "),
              std::string::npos)
        << ready;
    EXPECT_NE(ready.find("\n...Sound disabled\n"), std::string::npos) << ready;
    ASSERT_TRUE(waitUntil([&] { return menuShown(display); }, 60s)) << "no menu on the screen";

    // "Split screen", the second row of the screen mode list.
    ASSERT_TRUE(clickAt(700, 520));
    ASSERT_TRUE(waitUntil([&] { return screenModeHighlighted(display, 1); }, 20s))
        << "split screen not selected";

    // Two share the screen in full-width halves, the first on top; more
    // take quarters in reading order.
    const std::vector<std::vector<View>> matches = {
        {{2, 542, SCREEN_WIDTH - 4}, {2, 2, SCREEN_WIDTH - 4}},
        {{2, 542}, {962, 542}, {482, 2}},
        {{2, 542}, {962, 542}, {2, 2}, {962, 2}},
    };
    std::size_t players = 0;
    for (const std::vector<View>& views : matches) {
        SCOPED_TRACE(std::to_string(views.size()) + " players");
        while (players < views.size()) {
            ASSERT_TRUE(addPlayer(display, 0, int(players)));
            ++players;
        }
        // The statistics go on from match to match.
        ASSERT_TRUE(startMatch(display, false));
        for (std::size_t i = 0; i < views.size(); ++i) {
            EXPECT_TRUE(waitUntil([&] { return viewShown(display, views[i]); }, 60s)) << "view " << i;
        }
        if (views.size() == 3) {
            // The third view stands in the middle of the bottom row; its sides stay empty.
            EXPECT_FALSE(levelDrawn(display, 0, SCREEN_HEIGHT / 2 + 4, 470, SCREEN_HEIGHT / 2 - 8));
            EXPECT_FALSE(
                levelDrawn(display, SCREEN_WIDTH - 470, SCREEN_HEIGHT / 2 + 4, 470, SCREEN_HEIGHT / 2 - 8));
        }
        ASSERT_TRUE(xdotool({"key", "shift+Escape"}));
        ASSERT_TRUE(waitUntil([&] { return menuShown(display); }, 30s)) << "not back in the menu";
    }
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    ASSERT_EQ(game.process().wait(GameRun::EXIT_TIMEOUT), 0) << game.read("stderr.txt");
    EXPECT_EQ(game.read("stderr.txt"), "");
    const std::string persons = game.read("data/persons.json");
    EXPECT_EQ(statistic(persons, "Ann", "games"), 3);
    EXPECT_EQ(statistic(persons, "Dan", "games"), 1);
}

/*
 * Runs Application's set-up inside a temporary directory and stops it at two points: at the
 * window, which the dummy video driver cannot give, and at a missing font. Each test reads the
 * exception's message; the first then compares the console log with the expected sections, the
 * second tears the application down and asks SDL what is still open. The fixture sets the
 * environment and the directory before a test body creates its Application.
 */
#include "app/Application.h"
#include "base/Exception.h"
#include "support/ConsoleLog.h"
#include "support/DrawingFixture.h"
#include "support/ErrorMessage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::TempDir;
using Korvo::Testing::WorkingDirectory;

namespace {

// Sets an environment variable for the lifetime of the object.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* variable, const char* value) : name(variable)
    {
        // The old value is copied, since setenv may make getenv's pointer invalid.
        if (const char* old = std::getenv(name)) {
            previous = old;
            // An empty value counts as set, so it comes back as empty and is not removed.
            hadValue = true;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnvironment()
    {
        if (hadValue) {
            setenv(name, previous.c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    // Not copied, so the text must outlive the object, as the literals below do.
    const char* name;
    std::string previous;
    bool hadValue = false;
};

// With the platform's dummy video driver, which has no OpenGL, the start-up
// gets as far as creating the window. The whole start-up under a real X
// server is checked by the end-to-end tests.
class ApplicationTest : public ::testing::Test
{
protected:
    ScopedEnvironment noWindows{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnvironment noSound{"SDL_AUDIODRIVER", "dummy"};
    std::vector<std::string> lines(const Application& application) const
    {
        std::vector<std::string> result;
        std::istringstream log(Testing::consoleLog(application.getConsole()));
        for (std::string line; std::getline(log, line);) {
            result.push_back(line);
        }
        return result;
    }

    TempDir game;
    // Declared after game, whose path it needs, and so destroyed before game is.
    WorkingDirectory inGame{game.path()};
};

bool startsWith(const std::string& text, const std::string& start)
{
    // A text shorter than start simply compares unequal.
    return text.compare(0, start.size(), start) == 0;
}

} // namespace

TEST_F(ApplicationTest, StartUpPrintsItsSectionsInOrderUpToTheWindow)
{
    // With a font in place the set-up gets past the fonts and fails at the window.
    std::filesystem::create_directories(game.file("data"));
    std::filesystem::copy_file(Testing::TEST_FONT_FILE, game.file("data/font.ttf"));

    Application application;
    char program[] = "korvo";
    char* argv[] = {program};
    const std::string message = Testing::messageOf<VideoException>([&] { application.setup(1, argv); });
    EXPECT_TRUE(startsWith(message, "Unable to create application window: ")) << message;

    // Library version lines stop at the colon where the number depends on what is installed.
    const std::vector<std::string> expected = {"",
                                               "===Application information===",
                                               "Korvo version: 5.5.0",
                                               "SDL version: ",
                                               "SDL_mixer version: ",
                                               "SDL_ttf version: ",
                                               "Lua version: 503.000000",
                                               "",
                                               "===Font initialization===",
                                               "...loading font: data/font.ttf",
                                               "",
                                               "===Video initialization===",
                                               "...Creating SDL window: "};
    const std::vector<std::string> log = lines(application);
    std::size_t start = 0;
    while (start < log.size() && log[start] != "===Application information===") {
        ++start;
    }
    ASSERT_LT(start, log.size());
    // The list starts one line above the heading: with the heading at index 4, its 13 entries need
    // 3 + 13 = 16 lines.
    ASSERT_GE(log.size(), start - 1 + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(startsWith(log[start - 1 + i], expected[i])) << log[start - 1 + i];
    }
    // Nothing of the configuration ran.
    EXPECT_EQ(log.back().find("===Config==="), std::string::npos);
}

TEST_F(ApplicationTest, AMissingFontStopsTheStartUp)
{
    Application application;
    char program[] = "korvo";
    char* argv[] = {program};
    const std::string message = Testing::messageOf<FontException>([&] { application.setup(1, argv); });
    EXPECT_TRUE(startsWith(message, "Unable to load font data/font.ttf due to error: ")) << message;
    // Must cope with a set-up that broke off halfway.
    application.tearDown();
    // The mixer is closed by then, not left for the destructor after the platform layer is gone.
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    // 0 asks for all subsystems at once.
    EXPECT_EQ(SDL_WasInit(0), 0u);
}

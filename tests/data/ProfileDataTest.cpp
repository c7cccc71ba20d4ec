#include "GameData.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace Korvo;
using namespace Korvo::DataTest;

namespace {

TEST(ProfileData, ConfigScriptIsOnlyComments)
{
    // The shipped default changes nothing. The console ends a line at a line
    // break and also at a ";" outside double quotes, so a semicolon inside a
    // comment would start a command of its own.
    std::ifstream in("data/config.script", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines(1);
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
        }
        if (c == '\n' || c == '\r' || (c == ';' && !quoted)) {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    int comments = 0;
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string first;
        if (words >> first) {
            EXPECT_EQ(first.rfind("//", 0), 0u) << "runs as a command: " << line;
            comments++;
        }
    }
    EXPECT_GT(comments, 0);
}

TEST(ProfileData, FontAndWindowIconLoad)
{
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont("data/font.ttf", 32);
    EXPECT_NE(font, nullptr) << TTF_GetError();
    if (font) {
        TTF_CloseFont(font);
    }
    TTF_Quit();

    SDL_Surface* icon = SDL_LoadBMP("data/korvo_icon.bmp");
    ASSERT_NE(icon, nullptr) << SDL_GetError();
    EXPECT_EQ(icon->w, 32);
    EXPECT_EQ(icon->h, 32);
    SDL_FreeSurface(icon);
}

} // namespace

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
    // The shipped default changes nothing: every line that is not blank is a comment.
    std::ifstream in("data/config.script");
    ASSERT_TRUE(in.good());
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first;
        if (words >> first) {
            EXPECT_EQ(first.rfind("//", 0), 0u) << line;
            lines++;
        }
    }
    EXPECT_GT(lines, 0);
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

#pragma once

#include "base/json/JsonValue.h"

#include <string>
#include <vector>

namespace Korvo {

// The menu's choices that outlive a run: each player's control set, the game
// mode, the level, the screen mode and the two check boxes. They are kept by
// the names the menu shows, so a file stays good when sets, modes or levels
// come and go; the menu decides what to do with a name it does not know.
struct MenuSettings
{
    struct PlayerControls
    {
        std::string person;
        std::string controls;
    };

    std::vector<PlayerControls> players;
    std::string gameMode;
    std::string level;
    std::string screenMode;
    bool assistance = false;
    bool quickLiquid = false;

    // Every member is optional (an absent one stays empty or false); one of
    // the wrong type is a DataException naming the member.
    static MenuSettings fromJson(const Json::Value& root);
    Json::Value toJson() const;

    // Reads the file; a damaged one raises an error naming it.
    static MenuSettings load(const std::string& path);
    // Writes the file whole or, on an error, leaves the old one as it was.
    void save(const std::string& path) const;
};

} // namespace Korvo

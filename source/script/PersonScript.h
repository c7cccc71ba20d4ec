#pragma once

#include "script/Script.h"

namespace Korvo {
class Player;
}

namespace Korvo::Script {

struct RoundScriptContext;

// A script that takes part in every round its person plays. time is in
// milliseconds since the round started. Each call raises ScriptException when
// the script fails.
class PersonScript : public Script
{
public:
    virtual void roundStart(Player& player, RoundScriptContext& context) = 0;
    virtual void roundUpdate(unsigned int time, Player& player, RoundScriptContext& context) = 0;
    virtual void roundEnd(unsigned int time, Player& player, RoundScriptContext& context) = 0;

    // A script that failed is switched off for the rest of its match.
    bool isEnabled() const { return enabled; }
    void setEnabled(bool enable) { enabled = enable; }

private:
    bool enabled = true;
};

} // namespace Korvo::Script

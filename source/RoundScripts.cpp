#include "Player.h"
#include "Round.h"

namespace Korvo {

// The person scripts of every player join the round here: each script of
// each player gets the call that matches. Until scripts exist the players are
// steered by their controls alone.

void Round::startPersonScripts() {}

void Round::updatePersonScripts(Player&, std::int64_t) {}

void Round::endPersonScripts(std::int64_t) {}

} // namespace Korvo

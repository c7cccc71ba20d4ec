#pragma once

#include "world/PlayerEventListener.h"

namespace Korvo {

class GameSettings;
class InfoMessageQueue;

// What a game mode prepares for one round: the scoring listener every fighter
// of the round reports to, and whatever else its rules need to judge that
// round (the predator, the teams). The round owns it, so it goes with the
// round's world and the next round always starts from fresh records, while
// the mode itself keeps nothing but the match's options.
class RoundState
{
public:
    virtual ~RoundState() = default;

    RoundState(const RoundState&) = delete;
    RoundState& operator=(const RoundState&) = delete;

    virtual PlayerEventListener& getListener() = 0;
    virtual const PlayerEventListener& getListener() const = 0;

protected:
    RoundState() = default;
};

// A round scored by the plain rules, with nothing else to remember: everyone
// for himself.
class PlainRound final : public RoundState
{
public:
    PlainRound(InfoMessageQueue& messageQueue, const GameSettings& settings)
        : listener(messageQueue, settings)
    {
    }

    PlayerEventListener& getListener() override { return listener; }
    const PlayerEventListener& getListener() const override { return listener; }

private:
    PlayerEventListener listener;
};

} // namespace Korvo

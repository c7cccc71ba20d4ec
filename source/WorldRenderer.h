#pragma once

#include "Color.h"
#include "HudCounters.h"
#include "ScoreTable.h"

#include <cstdint>

namespace Korvo {

class Font;
class Game;
class Player;
class Video;
class WorldView;
struct PlayerView;
struct Ranking;

// Draws one frame of a running match: per view the background, the level,
// everything in it and the status above each fighter; then over the whole
// window the messages, the counters, the live ranking and the score table.
// It keeps nothing between frames.
class WorldRenderer
{
public:
    // The dead player's view in split screen is tinted with this.
    static constexpr Color DEAD_PLAYER_CURTAIN = Color(255, 0, 0, 128);

    WorldRenderer(const Font& font, const Video& video, const Game& game);
    ~WorldRenderer();

    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    void render() const;

    // The red tint over the level once a round is decided, fading in while
    // the end phase runs.
    static Color getGameOverOverlay(float overTimer);

private:
    void fullScreen(const WorldView& worldView) const;
    void splitScreen(const WorldView& worldView) const;
    void viewport(const PlayerView& view) const;
    void messages(bool split) const;

    const Font& font;
    const Video& video;
    const Game& game;
};

} // namespace Korvo

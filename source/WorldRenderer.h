#pragma once

#include "Color.h"
#include "Texture.h"

#include <cstdint>

namespace Korvo {

class Font;
class Game;
class Player;
class Video;
struct PlayerView;
struct Ranking;

// Draws one frame of a running match: per view the background, the level,
// everything in it and the status above each fighter; then over the whole
// window the messages, the counters, the live ranking and the score table.
// It keeps nothing between frames but what it caches for speed.
class WorldRenderer
{
public:
    WorldRenderer(const Font& font, const Video& video, const Game& game);
    ~WorldRenderer();

    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    void render() const;

    // The red tint over the level once a round is decided, fading in while
    // the end phase runs.
    static Color getGameOverOverlay(float overTimer);

private:
    const Font& font;
    const Video& video;
    const Game& game;
};

} // namespace Korvo

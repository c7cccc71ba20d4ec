#pragma once

#include "base/Color.h"
#include "match/MatchRenderer.h"
#include "view/HudCounters.h"
#include "view/HudLayout.h"
#include "view/ScoreTable.h"

#include <cstdint>

namespace Korvo {

class Font;
class Game;
class Player;
class Renderer;
class Video;
class WorldView;
struct PlayerView;
struct Ranking;

// Draws one frame of a running match: per view the background, the level,
// everything in it and the status above each fighter; then over the whole
// window the messages, the counters, the live ranking and the score table.
// It keeps nothing between frames.
class WorldRenderer : public MatchRenderer
{
public:
    // The dead player's view in split screen is tinted with this.
    static constexpr Color DEAD_PLAYER_CURTAIN = Color(255, 0, 0, 128);

    WorldRenderer(Renderer& renderer, const Font& font, const Video& video, const Game& game);
    ~WorldRenderer() override;

    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    void render() const override;

    // The red tint over the level once a round is decided, fading in while
    // the end phase runs.
    static Color getGameOverOverlay(float overTimer);

private:
    void fullScreen(const WorldView& worldView) const;
    void splitScreen(const WorldView& worldView) const;
    void viewport(const PlayerView& view) const;
    void messages(bool split, const HudLayout& layout) const;

    Renderer& renderer;
    const Font& font;
    const Video& video;
    const Game& game;
};

} // namespace Korvo

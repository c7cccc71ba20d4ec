#pragma once

#include "base/Color.h"
#include "match/MatchRenderer.h"
#include "view/HudCounters.h"
#include "view/HudLayout.h"
#include "view/SceneryCache.h"
#include "view/ScoreTable.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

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
// Between frames it keeps only a copy of each view's scenery.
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

    // Whether a view puts back the scenery of the frame before when nothing
    // of it changed (on unless switched off), or draws it anew.
    void reuseScenery(bool reuse) { sceneryReused = reuse; }

    // The red tint over the level once a round is decided, fading in while
    // the end phase runs.
    static Color getGameOverOverlay(float overTimer);

    // The line at the bottom of the window after Escape alone, and the one
    // on the score table at the end of the match.
    static constexpr const char* LEAVE_HINT = "Shift+Escape: back to the menu";
    static constexpr const char* END_HINT = "Escape: back to the menu";

private:
    void fullScreen(const WorldView& worldView) const;
    void splitScreen(const WorldView& worldView) const;
    // The background and the scene of one player's view; perspective()
    // switches to the view's 3D projection.
    void playerView(const WorldView& worldView, std::size_t index,
                    const std::optional<std::uint64_t>& sceneryKey,
                    const std::function<void()>& perspective) const;
    // The signature of a view's scenery now, none when its scenery is drawn anew.
    std::optional<std::uint64_t> sceneryKey(std::size_t index) const;
    // The scenery copy of a view, or none when the scenery is drawn anew.
    SceneryCache* sceneryOf(std::size_t index) const;
    void viewport(const PlayerView& view) const;
    void messages(bool split, const HudLayout& layout, int scale) const;
    // In split screen the name of each view's player at its top right, kept
    // clear of the boxes of the layout; the labels' boxes are added to it.
    void viewNames(HudLayout& layout, int scale) const;

    Renderer& renderer;
    const Font& font;
    const Video& video;
    const Game& game;
    bool sceneryReused = true;
    // One copy of the scenery a view; drawing a frame fills them, they hold
    // nothing of the game itself.
    mutable std::deque<SceneryCache> sceneries;
};

} // namespace Korvo

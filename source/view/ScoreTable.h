#pragma once

#include "match/modes/Ranking.h"
#include "view/HudLayout.h"

#include <string>

namespace Korvo {

class Font;
class Renderer;
struct PlayerView;

// The ranking of a match on screen: small in a corner of the view while the
// round runs, and large as the score table in the middle of the window.
// Every entry is followed by the entries of its members. Both are drawn at
// the HUD's scale for the window (ViewTuning::hudScale); the score table
// takes a smaller one when its rows would not fit the window at that.
class ScoreTable
{
public:
    ScoreTable(Renderer& renderer, const Font& font, int screenWidth, int screenHeight);

    // The scale the score table of ranking is drawn at.
    int summaryScale(const Ranking& ranking) const;
    // The colour an entry's text is drawn in on its row: its own, lifted
    // towards white until it stands out from the row's colour.
    static Color readableInk(const Color& ink, const Color& ground);

    // Names and points, at the top right of the view, lowered as far as it
    // takes to keep clear of the boxes of the layout.
    void playerRankings(const Ranking& ranking, const PlayerView& view,
                        const HudLayout& layout = HudLayout()) const;
    // The box the rows of playerRankings cover.
    ScreenBox rankingArea(const Ranking& ranking, const PlayerView& view,
                          const HudLayout& layout = HudLayout()) const;
    // The framed table of kills, assistances, deaths, kill ratio and points.
    void roundOverSummary(const Ranking& ranking) const;
    // The last round's table is the match's.
    void gameOverSummary(const Ranking& ranking) const { roundOverSummary(ranking); }

    // The large entry's columns: "|  K|  A|  D| R.RR| PTS".
    static std::string statistics(const Ranking::Entry& entry);

private:
    // Each returns the y of the next entry.
    int renderRankingEntry(const Ranking::Entry& entry, int x, int y, int columns) const;
    int renderLargeRankingEntry(const Ranking::Entry& entry, int x, int y, int columns, int scale) const;

    Renderer& renderer;
    const Font& font;
    int width;
    int height;
    int scale;
};

} // namespace Korvo

#pragma once

#include "base/Color.h"
#include "base/Rectangle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Korvo {

class Font;
class Renderer;
class Indicator;
class Player;

// The small display floating over a living fighter in the plane z = 0.5 of
// the scene: the bars of the indicators that are up, a row with the name, the
// ammunition and the bonus picture, and one dot per kill of this round.
class PlayerStatus
{
public:
    // Height of a bar and of the label row, in blocks.
    static constexpr float BAR_HEIGHT = 0.1f;
    static constexpr float LABEL_HEIGHT = 0.3f;
    // Width of one character of a label.
    static constexpr float CHARACTER_WIDTH = 0.15f;
    static constexpr float LABEL_MARGIN = 0.08f;
    static constexpr float ICON_WIDTH = 0.38f;
    static constexpr float Z = 0.5f;

    // Room kept between the displays of fighters standing together.
    static constexpr float STACKING_GAP = 0.05f;

    PlayerStatus(Renderer& renderer, const Font& font);

    // The displays of all fighters, in order; one that would cover a display
    // drawn before it is lifted above that one, so fighters standing together
    // keep their labels readable.
    void render(const std::vector<Player>& players) const;
    // One fighter's display, raised by lift blocks.
    void playerStatus(const Player& player, float lift = 0.0f) const;
    // What the display of a living fighter covers before any lift; an empty
    // rectangle (no width) when nothing of it is up.
    static Rectangle footprint(const Player& player);

    // The opacity of an indicator that is up.
    static std::uint8_t alphaOf(const Indicator& indicator);
    // The alpha of a fade value (seconds) of a fade lasting fadeTime seconds,
    // held to 0 to 255 whatever the two are; without a fade it is opaque.
    static std::uint8_t alphaOf(float fadeValue, float fadeTime);

private:
    void playerIndicator(float cx, float y, float value, const Color& color, std::uint8_t alpha) const;
    void playerName(float centre, float y, const Player& player) const;
    void bulletIndicator(float centre, float y, const Player& player) const;
    void bonusIndicator(float left, float y, const Player& player) const;
    void roundKills(float cx, float y, std::int32_t kills) const;
    // A label box with its text over it, centred at centre.
    void label(float centre, float y, const std::string& text, const Color& box, const Color& ink,
               std::uint8_t alpha) const;

    Renderer& renderer;
    const Font& font;
};

} // namespace Korvo

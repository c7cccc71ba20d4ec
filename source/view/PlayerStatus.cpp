/*
 * Builds each living fighter's display from the bottom up: bars, label row, kill dots. render()
 * first asks footprint() for the rectangle a display will cover, raises it until it is clear of
 * those already placed, and passes the total lift to playerStatus(), which draws. footprint() and
 * playerStatus() walk the same parts with the same steps, sharing labelRow() for the widths, so a
 * change of height, order or visibility in one has to be made in the other too.
 */
#include "view/PlayerStatus.h"

#include "base/math/Collision.h"
#include "people/Person.h"
#include "platform/Font.h"
#include "renderer/Renderer.h"
#include "world/Indicator.h"
#include "world/Player.h"
#include "world/WorldTuning.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Korvo {

namespace {

const float KILL_DOT_SIZE = 5.0f;
const float KILL_DOT_SPACING = 0.2f;
const float KILL_DOT_RISE = 0.1f;
// The dots are drawn in pixels; about this much of the scene at the usual zoom.
const float KILL_DOT_RADIUS = 0.05f;
// The display starts this far above the fighter's head.
const float STATUS_OFFSET = 0.15f;
const float BAR_WIDTH = 1.0f;
// A label row raises what follows by more than its height.
const float LABEL_ROW = 0.4f;

Color withAlpha(Color color, std::uint8_t alpha)
{
    color.a = alpha;
    return color;
}

// The margin is counted in, so even an empty text is 0.08 wide; playerStatus() relies on this when
// it takes a width above 0 to mean shown. Four characters give 4 * 0.15 + 0.08 = 0.68.
float labelWidth(const std::string& text)
{
    return static_cast<float>(Font::printedLength(text)) * PlayerStatus::CHARACTER_WIDTH +
           PlayerStatus::LABEL_MARGIN;
}

// Has to count the same four indicators that playerStatus() draws as bars, or footprint() reserves
// the wrong height.
int visibleBars(const Player& player)
{
    int bars = 0;
    for (const Indicator* indicator : {&player.getReloadIndicator(), &player.getAirIndicator(),
                                       &player.getBonusIndicator(), &player.getLifeIndicator()}) {
        bars += indicator->isVisible() ? 1 : 0;
    }
    return bars;
}

// The widths of the name, the ammunition and the bonus icon in the label row,
// 0 for those not shown.
struct LabelRow
{
    float name = 0.0f;
    float bullets = 0.0f;
    float icon = 0.0f;
    float width = 0.0f;
    bool shown = false;
};

LabelRow labelRow(const Player& player)
{
    LabelRow row;
    if (player.getNameIndicator().isVisible()) {
        row.name = labelWidth(player.getPerson().name);
    }
    if (player.getBulletsIndicator().isVisible()) {
        row.bullets = labelWidth(std::to_string(player.getAmmo()));
    }
    if (player.getBonusIndicator().isVisible()) {
        row.icon = PlayerStatus::ICON_WIDTH;
    }
    row.width = row.name + row.bullets + row.icon;
    row.shown = player.getNameIndicator().isVisible() || player.getBulletsIndicator().isVisible() ||
                player.getBonusIndicator().isVisible();
    return row;
}

float reloadValue(const Player& player)
{
    const float interval = player.getReloadInterval();
    // A weapon that needs no time to reload is always ready.
    if (!(interval > 0.0f)) {
        return 1.0f;
    }
    // The share of the reload already done: 0.5 seconds left of 2 give 0.75. The cap keeps the
    // result from falling below 0 when more time is left than the interval.
    return 1.0f - std::min(player.getTimeToReload(), interval) / interval;
}

} // namespace

PlayerStatus::PlayerStatus(Renderer& target, const Font& textFont) : renderer(target), font(textFont) {}

std::uint8_t PlayerStatus::alphaOf(const Indicator& indicator)
{
    return alphaOf(indicator.getFadeValue(), Indicator::FADE_DURATION);
}

std::uint8_t PlayerStatus::alphaOf(float fadeValue, float fadeTime)
{
    if (!(fadeTime > 0.0f)) {
        return 255;
    }
    // Written so that a NaN gives 0 instead of an undefined conversion.
    const float opacity = fadeValue / fadeTime;
    if (!(opacity > 0.0f)) {
        return 0;
    }
    // Cut, not rounded, after the cap at 1: half a fade gives 127, and a value beyond the fade
    // time stays at 255 instead of leaving the byte's range.
    return static_cast<std::uint8_t>(std::trunc(std::min(opacity, 1.0f) * 255.0f));
}

void PlayerStatus::render(const std::vector<Player>& players) const
{
    // Holds the rectangles as raised, so later displays are stacked on where the earlier ones are
    // really drawn.
    std::vector<Rectangle> placed;
    for (const Player& player : players) {
        if (!player.isAlive()) {
            continue;
        }
        Rectangle area = footprint(player);
        float lift = 0.0f;
        if (area.rightTop.x > area.leftBottom.x) {
            // Each pass moves the display above one it met; it never comes
            // down again, so every display is passed at most once.
            bool moved = true;
            // After a lift the whole list is gone through again, since the new height may meet a
            // rectangle this pass had already cleared.
            while (moved) {
                moved = false;
                for (const Rectangle& other : placed) {
                    if (Collision::rectangles(area, other)) {
                        // Brings the bottom to STACKING_GAP above the other's top: a top of 2.0
                        // and a bottom of 1.8 give a raise of 0.25.
                        const float raise = other.rightTop.y + STACKING_GAP - area.leftBottom.y;
                        area.leftBottom.y += raise;
                        area.rightTop.y += raise;
                        lift += raise;
                        moved = true;
                    }
                }
            }
            placed.push_back(area);
        }
        playerStatus(player, lift);
    }
}

Rectangle PlayerStatus::footprint(const Player& player)
{
    const Rectangle rect = player.getCollisionRect();
    const float cx = (rect.leftBottom.x + rect.rightTop.x) * 0.5f;
    const float base = rect.rightTop.y + STATUS_OFFSET;
    float y = base;
    // Both sides start at the centre and only shown parts push them out, so a display with nothing
    // up keeps no width, which render() tests for.
    float left = cx;
    float right = cx;
    const int bars = visibleBars(player);
    if (bars > 0) {
        left = cx - BAR_WIDTH / 2.0f;
        right = cx + BAR_WIDTH / 2.0f;
        // With two bars y ends 0.2 above base, while the bars cover base - 0.1 to base + 0.1; the
        // remaining 0.1 stays free under the label row.
        y += static_cast<float>(bars) * BAR_HEIGHT;
    }
    const LabelRow row = labelRow(player);
    float top = y;
    if (row.shown) {
        left = std::min(left, cx - row.width / 2.0f);
        right = std::max(right, cx + row.width / 2.0f);
        top = y + LABEL_HEIGHT;
        y += LABEL_ROW;
    }
    const std::int32_t kills = player.getRoundKills();
    if (kills > 0) {
        // Half the distance between the outer dots plus one radius: three kills give 0.2 * 2 / 2 +
        // 0.05 = 0.25.
        const float half = KILL_DOT_SPACING * static_cast<float>(kills - 1) / 2.0f + KILL_DOT_RADIUS;
        left = std::min(left, cx - half);
        right = std::max(right, cx + half);
        top = y + KILL_DOT_RISE + KILL_DOT_RADIUS;
    }
    // The first bar hangs below the line it raises.
    const float bottom = bars > 0 ? base - BAR_HEIGHT : base;
    return Rectangle{Vector(left, bottom, Z), Vector(right, std::max(top, bottom), Z)};
}

void PlayerStatus::playerStatus(const Player& player, float lift) const
{
    // render() has already passed over the dead; this is for callers that come here directly.
    if (!player.isAlive()) {
        return;
    }
    const Rectangle rect = player.getCollisionRect();
    const float cx = (rect.leftBottom.x + rect.rightTop.x) * 0.5f;
    float y = rect.rightTop.y + STATUS_OFFSET + lift;

    const float bonusDuration = player.getBonusDuration();
    // Listed from bottom to top. The values are worked out for hidden bars as well, so a bonus
    // duration of 0 must be kept out of the division.
    const struct
    {
        const Indicator& indicator;
        Color color;
        float value;
    } bars[] = {
        {player.getReloadIndicator(), Color::GREEN, reloadValue(player)},
        {player.getAirIndicator(), Color::BLUE, player.getAir() / WorldTuning::FULL_AIR},
        {player.getBonusIndicator(), Color::MAGENTA,
         bonusDuration > 0.0f ? player.getBonusRemainingTime() / bonusDuration : 0.0f},
        {player.getLifeIndicator(), Color::RED, player.getLife() / WorldTuning::FULL_LIFE},
    };
    for (const auto& bar : bars) {
        if (bar.indicator.isVisible()) {
            playerIndicator(cx, y, bar.value, bar.color, alphaOf(bar.indicator));
            y += BAR_HEIGHT;
        }
    }

    const LabelRow row = labelRow(player);
    // The shown parts stand side by side, centred as a whole. A name of four characters (0.68),
    // two digits of ammunition (0.38) and the icon (0.38) make 1.44: the row starts at cx - 0.72,
    // the name is centred at cx - 0.38, the ammunition at cx + 0.15, and the icon's room starts at
    // cx + 0.34.
    const float left = cx - row.width / 2.0f;
    if (row.name > 0.0f) {
        playerName(left + row.name / 2.0f, y, player);
    }
    if (row.bullets > 0.0f) {
        bulletIndicator(left + row.name + row.bullets / 2.0f, y, player);
    }
    if (row.icon > 0.0f) {
        bonusIndicator(left + row.name + row.bullets, y, player);
    }
    if (row.shown) {
        y += LABEL_ROW;
    }

    roundKills(cx, y, player.getRoundKills());
}

void PlayerStatus::playerIndicator(float cx, float y, float value, const Color& color,
                                   std::uint8_t alpha) const
{
    // Without depth writes the translucent quads do not block what is drawn behind them later.
    // Both states are put back at the end, as the renderer is shared.
    renderer.enableDepthWrite(false);
    renderer.setBlendFunc(Renderer::BlendFunc::SrcAlpha);
    renderer.quadXY(Vector(cx - 0.5f, y - BAR_HEIGHT, Z), Vector(1.0f, BAR_HEIGHT, 0.0f),
                    withAlpha(Color::BLACK, alpha));
    // At a value of 1 the fill is 0.98 wide and leaves 0.01 of black at either end. The left end
    // is fixed, so 0.5 gives a fill of 0.49 on the left.
    renderer.quadXY(Vector(cx - 0.49f, y - 0.08f, Z), Vector(0.98f * value, 0.07f, 0.0f),
                    withAlpha(color, alpha));
    renderer.setBlendFunc(Renderer::BlendFunc::None);
    renderer.enableDepthWrite(true);
}

void PlayerStatus::label(float centre, float y, const std::string& text, const Color& box, const Color& ink,
                         std::uint8_t alpha) const
{
    // As wide as the text the font draws: a cell per character, not per byte.
    const float width = static_cast<float>(Font::printedLength(text)) * CHARACTER_WIDTH;
    // The width leaves out the LABEL_MARGIN that labelRow() counted, so half of it, 0.04, stays
    // free on either side of the box.
    const float x = centre - width / 2.0f;
    renderer.enableDepthWrite(false);
    renderer.setBlendFunc(Renderer::BlendFunc::SrcAlpha);
    renderer.quadXY(Vector(x, y, Z), Vector(width, LABEL_HEIGHT, 0.0f), withAlpha(box, alpha));
    renderer.setBlendFunc(Renderer::BlendFunc::None);
    font.print(x, y, Z, withAlpha(ink, alpha), text, LABEL_HEIGHT);
    renderer.enableDepthWrite(true);
}

void PlayerStatus::playerName(float centre, float y, const Player& player) const
{
    label(centre, y, player.getPerson().name, Color::BLUE, Color::YELLOW, alphaOf(player.getNameIndicator()));
}

void PlayerStatus::bulletIndicator(float centre, float y, const Player& player) const
{
    label(centre, y, std::to_string(player.getAmmo()), Color::YELLOW, Color::BLUE,
          alphaOf(player.getBulletsIndicator()));
}

// The picture is 0.3 wide and starts 0.04 in from left, which with 0.04 on its right makes up
// ICON_WIDTH. The negative texture height runs from 0.7 at the bottom to 0.3 at the top.
void PlayerStatus::bonusIndicator(float left, float y, const Player& player) const
{
    Material material;
    material.texture = player.getBonus().getTexture();
    material.color = withAlpha(Color::WHITE, alphaOf(player.getBonusIndicator()));
    material.alphaTest = false;
    renderer.enableDepthWrite(false);
    renderer.setBlendFunc(Renderer::BlendFunc::SrcAlpha);
    // The middle of the picture, upright.
    renderer.quadXY(Vector(left + 0.04f, y, Z), Vector(0.3f, 0.3f, 0.0f), Vector(0.3f, 0.7f, 0.0f),
                    Vector(0.4f, -0.4f, 0.0f), material);
    renderer.setBlendFunc(Renderer::BlendFunc::None);
    renderer.enableDepthWrite(true);
}

void PlayerStatus::roundKills(float cx, float y, std::int32_t kills) const
{
    // Comes to cx - 0.1 * (kills - 1), which centres the dots: three kills put them at -0.2, 0 and
    // 0.2 from cx. Without kills the loop draws nothing.
    const float first = cx + 0.05f - static_cast<float>(2 * kills - 1) * 0.05f;
    for (std::int32_t i = 0; i < kills; ++i) {
        renderer.point(Vector(first + KILL_DOT_SPACING * static_cast<float>(i), y + KILL_DOT_RISE, Z),
                       KILL_DOT_SIZE, Color::BLUE);
    }
}

} // namespace Korvo

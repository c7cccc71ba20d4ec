#include "view/PlayerStatus.h"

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

Color withAlpha(Color color, std::uint8_t alpha)
{
    color.a = alpha;
    return color;
}

float labelWidth(const std::string& text)
{
    return static_cast<float>(text.size()) * PlayerStatus::CHARACTER_WIDTH + PlayerStatus::LABEL_MARGIN;
}

float reloadValue(const Player& player)
{
    const float interval = player.getReloadInterval();
    // A weapon that needs no time to reload is always ready.
    if (!(interval > 0.0f)) {
        return 1.0f;
    }
    return 1.0f - std::min(player.getTimeToReload(), interval) / interval;
}

} // namespace

PlayerStatus::PlayerStatus(Renderer& target, const Font& textFont) : renderer(target), font(textFont) {}

std::uint8_t PlayerStatus::alphaOf(const Indicator& indicator)
{
    return static_cast<std::uint8_t>(std::trunc(indicator.getFadeValue() * 2.0f * 255.0f));
}

void PlayerStatus::playerStatus(const Player& player) const
{
    if (!player.isAlive()) {
        return;
    }
    const Rectangle rect = player.getCollisionRect();
    const float cx = (rect.leftBottom.x + rect.rightTop.x) * 0.5f;
    float y = rect.rightTop.y + 0.15f;

    const float bonusDuration = player.getBonusDuration();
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

    const bool nameShown = player.getNameIndicator().isVisible();
    const bool bulletsShown = player.getBulletsIndicator().isVisible();
    const bool bonusShown = player.getBonusIndicator().isVisible();
    const float n = nameShown ? labelWidth(player.getPerson().name) : 0.0f;
    const float m = bulletsShown ? labelWidth(std::to_string(player.getAmmo())) : 0.0f;
    const float k = bonusShown ? ICON_WIDTH : 0.0f;
    const float left = cx - (n + m + k) / 2.0f;
    if (nameShown) {
        playerName(left + n / 2.0f, y, player);
    }
    if (bulletsShown) {
        bulletIndicator(left + n + m / 2.0f, y, player);
    }
    if (bonusShown) {
        bonusIndicator(left + n + m, y, player);
    }
    if (nameShown || bulletsShown || bonusShown) {
        y += 0.4f;
    }

    roundKills(cx, y, player.getRoundKills());
}

void PlayerStatus::playerIndicator(float cx, float y, float value, const Color& color,
                                   std::uint8_t alpha) const
{
    renderer.enableDepthWrite(false);
    renderer.setBlendFunc(Renderer::BlendFunc::SrcAlpha);
    renderer.quadXY(Vector(cx - 0.5f, y - BAR_HEIGHT, Z), Vector(1.0f, BAR_HEIGHT, 0.0f),
                    withAlpha(Color::BLACK, alpha));
    renderer.quadXY(Vector(cx - 0.49f, y - 0.08f, Z), Vector(0.98f * value, 0.07f, 0.0f),
                    withAlpha(color, alpha));
    renderer.setBlendFunc(Renderer::BlendFunc::None);
    renderer.enableDepthWrite(true);
}

void PlayerStatus::label(float centre, float y, const std::string& text, const Color& box, const Color& ink,
                         std::uint8_t alpha) const
{
    const float width = static_cast<float>(text.size()) * CHARACTER_WIDTH;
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
    const float first = cx + 0.05f - static_cast<float>(2 * kills - 1) * 0.05f;
    for (std::int32_t i = 0; i < kills; ++i) {
        renderer.point(Vector(first + KILL_DOT_SPACING * static_cast<float>(i), y + 0.1f, Z), KILL_DOT_SIZE,
                       Color::BLUE);
    }
}

} // namespace Korvo

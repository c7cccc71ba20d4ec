/*
 * Ties the match's font, video and game together by reference, so these must outlive the renderer.
 */
#include "WorldRenderer.h"

#include <cmath>

namespace Korvo {

WorldRenderer::WorldRenderer(const Font& textFont, const Video& screenVideo, const Game& currentGame)
    : font(textFont), video(screenVideo), game(currentGame)
{
}

WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::render() const {}

Color WorldRenderer::getGameOverOverlay(float overTimer)
{
    // Timer 6 gives alpha 0, 3 gives 100 and 0 gives 200.
    return Color{128, 0, 0, static_cast<std::uint8_t>(std::trunc(200.0f - overTimer / 6.0f * 200.0f))};
}

} // namespace Korvo

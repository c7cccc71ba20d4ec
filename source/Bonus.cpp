#include "Bonus.h"

#include "renderer/Renderer.h"

namespace Korvo {

void Bonus::render() const
{
    // The inner 80 % of the picture, its rows flipped.
    const Material material{texture, Color::WHITE, true};
    globRenderer->quadXY(position - Vector(INSET, INSET, 0.0f), Vector(1.0f, 1.0f, 0.0f),
                         Vector(0.1f, 0.9f, 0.0f), Vector(0.8f, -0.8f, 0.0f), material);
}

} // namespace Korvo

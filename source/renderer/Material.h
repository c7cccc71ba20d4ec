#pragma once

#include "base/Color.h"
#include "base/Texture.h"

namespace Korvo {

// How a textured primitive is drawn. Use white to show the texture unchanged.
struct Material
{
    Texture texture;
    // Multiplied with every texel.
    Color color = Color(255, 255, 255, 255);
    // Draw only fully opaque texels; the rest touch neither colour nor depth.
    bool alphaTest = false;
};

} // namespace Korvo

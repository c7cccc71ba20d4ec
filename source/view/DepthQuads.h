#pragma once

#include "base/math/Vector.h"

#include <array>
#include <vector>

namespace Korvo {

class FaceList;

// The walls' faces for a pass that writes only depth: neighbouring faces in
// one plane that face the same way become one quad, as depth needs no
// texture to tell them apart. A level's hundreds of block faces shrink to a
// few dozen quads, each with the corners in the order and winding of the
// faces it covers, so that culling keeps and drops the same ones.
class DepthQuads
{
public:
    using Quad = std::array<Vector, 4>;

    // Faces that are not unit squares along the axes are kept as they are.
    static std::vector<Quad> merge(const FaceList& faces);
};

} // namespace Korvo

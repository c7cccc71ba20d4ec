#include "base/math/Vector.h"

namespace Korvo {

// Constant-initialised (constexpr constructor), so other static objects may use
// them during start-up regardless of initialisation order.
const Vector Vector::ZERO(0.0f, 0.0f, 0.0f);
const Vector Vector::ONE(1.0f, 1.0f, 1.0f);
const Vector Vector::UNIT_X(1.0f, 0.0f, 0.0f);
const Vector Vector::UNIT_Y(0.0f, 1.0f, 0.0f);
const Vector Vector::UNIT_Z(0.0f, 0.0f, 1.0f);

} // namespace Korvo

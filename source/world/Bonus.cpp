#include "world/Bonus.h"

namespace Korvo {

} // namespace Korvo

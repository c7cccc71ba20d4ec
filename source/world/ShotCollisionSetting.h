#pragma once

namespace Korvo {

// Whether shots in flight hit each other: never, only those of weapons made
// to, or all of them. A match setting, changed from the console.
enum class ShotCollisionSetting
{
    None = 0,
    Large = 1,
    All = 2
};

} // namespace Korvo

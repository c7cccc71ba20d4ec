#pragma once

namespace Korvo {

// Which way a fighter faces and its shots fly; Right is towards growing x.
enum class Orientation
{
    Left = 0,
    Right = 1
};

} // namespace Korvo

#pragma once

namespace Korvo {

// The game's version: the build passes the one number the project is given
// (project() in CMakeLists.txt), which the package and the manual carry too.
inline constexpr const char* VERSION = KORVO_VERSION;

} // namespace Korvo

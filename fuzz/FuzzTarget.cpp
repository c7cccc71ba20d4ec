#include "FuzzTarget.h"

#include <cstdlib>

namespace Korvo::Fuzz {

const Testing::Fuzz::Scratch& scratch()
{
    static const Testing::Fuzz::Scratch folder;
    return folder;
}

void initialize()
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::current_path(scratch().path());
}

} // namespace Korvo::Fuzz

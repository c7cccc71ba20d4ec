#include "FuzzTarget.h"

#include "WriteGuard.h"

#include <cstdlib>

namespace Korvo::Fuzz {

const Testing::Fuzz::Scratch& scratch()
{
    static const Testing::Fuzz::Scratch folder;
    return folder;
}

void initialize(int argc, char** argv)
{
    // Before the working directory moves: relative paths are the caller's.
    WriteGuard::allowFuzzerOutput(argc, argv);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::current_path(scratch().path());
}

} // namespace Korvo::Fuzz

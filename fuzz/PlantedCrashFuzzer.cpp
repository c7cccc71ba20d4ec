// Not a fuzz target of the game: a planted fault that the fuzz set-up must
// find and keep, so a run that loses what it finds fails a test
// (scripts/fuzz --self-test). Every byte of "KOR" taken is new coverage, so
// the corpus has to grow on the way; the crash comes only if the write guard
// still refuses a write outside the test folders.
#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

bool writesOutside()
{
    const std::string outside = (std::filesystem::temp_directory_path() / "korvo-planted-escape").string();
    std::FILE* file = std::fopen(outside.c_str(), "w");
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    std::remove(outside.c_str());
    std::fprintf(stderr, "planted: the write guard let a write through to %s\n", outside.c_str());
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Korvo::Fuzz::initialize(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size >= 1 && data[0] == 'K') {
        if (size >= 2 && data[1] == 'O') {
            if (size >= 3 && data[2] == 'R' && !writesOutside()) {
                std::abort();
            }
        }
    }
    return 0;
}

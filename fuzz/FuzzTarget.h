#pragma once

#include "support/FuzzInputs.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace Korvo::Fuzz {

// The folder every input of this process goes to; it is the working directory
// too, so console commands write their files there (the write guard refuses
// every place outside the temporary folders).
const Testing::Fuzz::Scratch& scratch();

// Lets libFuzzer write its output (the command line's corpus folders and
// artifacts), sets up the scratch folder and SDL's dummy drivers; called
// from each target's LLVMFuzzerInitialize.
void initialize(int argc, char** argv);

// The bytes of one input as a string.
inline std::string bytesOf(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace Korvo::Fuzz

// Each target defines its input with this: the feeder of tests/support that
// takes the scratch folder and the bytes.
#define KORVO_FUZZ_TARGET(feeder)                                                                            \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)                                             \
    {                                                                                                        \
        Korvo::Fuzz::initialize(*argc, *argv);                                                               \
        return 0;                                                                                            \
    }                                                                                                        \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)                        \
    {                                                                                                        \
        feeder(Korvo::Fuzz::scratch(), Korvo::Fuzz::bytesOf(data, size));                                    \
        return 0;                                                                                            \
    }

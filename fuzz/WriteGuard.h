#pragma once

#include <string>

namespace Korvo::Fuzz {

// The fuzz targets are linked with the C library's fopen wrapped (ld
// --wrap=fopen,--wrap=fopen64): a file opened for writing, appending or
// updating anywhere but in the temporary folders of the test support
// (korvo-test-* in the system's temporary directory) is refused as the
// system refuses a folder without permission (EACCES), so that generated
// console lines such as dump ../x cannot write anywhere else. Reading is not
// restricted.
class WriteGuard
{
public:
    static bool permits(const char* path, const char* mode);

    static constexpr const char* FOLDER_PREFIX = "korvo-test-";
};

} // namespace Korvo::Fuzz

#pragma once

#include <string>
#include <vector>

namespace Korvo::Fuzz {

// The fuzz targets are linked with the C library's fopen wrapped (ld
// --wrap=fopen,--wrap=fopen64): a file opened for writing, appending or
// updating anywhere but in the temporary folders of the test support
// (korvo-test-* in the system's temporary directory) is refused as the
// system refuses a folder without permission (EACCES), so that generated
// console lines such as dump ../x cannot write anywhere else. Reading is not
// restricted. libFuzzer opens its files through the same fopen, so the places
// its command line names for its output (the corpus folders, the folder of
// -artifact_prefix, -exact_artifact_path) are let through too: without them
// the inputs it finds would be thrown away.
class WriteGuard
{
public:
    static bool permits(const char* path, const char* mode);

    // Takes the output places from libFuzzer's command line; relative paths
    // are taken from the working directory at the time of the call.
    static void allowFuzzerOutput(int argc, char** argv);
    // The folders and files allowed so far beyond the test folders.
    static const std::vector<std::string>& fuzzerFolders();
    static const std::vector<std::string>& fuzzerFiles();

    static constexpr const char* FOLDER_PREFIX = "korvo-test-";
};

} // namespace Korvo::Fuzz

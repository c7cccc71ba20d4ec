/*
 * Decides for each wrapped fopen whether the file may be opened, and sets errno and returns null
 * where it may not. A read passes at once; a write is made absolute and normal, then compared with
 * the folders and files taken from the command line, and last with the test folders under the
 * temporary directory. The two lists are shared state that allowFuzzerOutput fills and permits
 * reads, so an output place counts only once that call has been made.
 */
#include "WriteGuard.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>

namespace Korvo::Fuzz {

namespace {

bool writes(const char* mode)
{
    // The plus sign catches updating modes too: "r+" counts as writing, "rb" does not.
    return std::strpbrk(mode, "wa+") != nullptr;
}

const std::filesystem::path& temporaryRoot()
{
    static const std::filesystem::path root = std::filesystem::temp_directory_path().lexically_normal();
    return root;
}

std::vector<std::string>& folders()
{
    // Built on first use, so an fopen during another file's static initialization already finds a
    // valid list.
    static std::vector<std::string> list;
    return list;
}

std::vector<std::string>& files()
{
    static std::vector<std::string> list;
    return list;
}

// Whether path lies inside folder (both absolute and normal), not the folder itself.
bool inside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    // For folder /a, the path /a/b gives "b", /a itself gives "." and /c gives "../c"; only the
    // first lies inside.
    const std::filesystem::path relative = path.lexically_relative(folder);
    if (relative.empty() || relative.begin() == relative.end()) {
        return false;
    }
    const std::string first = relative.begin()->string();
    return first != ".." && first != ".";
}

std::filesystem::path absoluteOf(const std::string& path)
{
    std::error_code error;
    std::filesystem::path full(path);
    if (full.is_relative()) {
        full = std::filesystem::current_path(error) / full;
    }
    return full.lexically_normal();
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

} // namespace

void WriteGuard::allowFuzzerOutput(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::string prefix = "-artifact_prefix=";
        const std::string exact = "-exact_artifact_path=";
        if (startsWith(argument, prefix)) {
            // The artifacts are named prefix + "crash-<hash>": the prefix
            // ends in a folder ("dir/") or in the start of a name ("dir/x-").
            const std::filesystem::path full = absoluteOf(argument.substr(prefix.size()) + "x");
            // "out/" has become out/x and "out/x-" out/x-x, so the parent is out for both.
            folders().push_back(full.parent_path().string());
        } else if (startsWith(argument, exact)) {
            files().push_back(absoluteOf(argument.substr(exact.size())).string());
        } else if (!startsWith(argument, "-")) {
            std::error_code error;
            // Only a folder that exists by now is let through; an argument naming a single input
            // file adds nothing.
            if (std::filesystem::is_directory(argument, error)) {
                folders().push_back(absoluteOf(argument).string());
            }
        }
    }
}

const std::vector<std::string>& WriteGuard::fuzzerFolders()
{
    return folders();
}

const std::vector<std::string>& WriteGuard::fuzzerFiles()
{
    return files();
}

bool WriteGuard::permits(const char* path, const char* mode)
{
    if (!writes(mode)) {
        return true;
    }
    std::error_code error;
    std::filesystem::path full(path);
    if (full.is_relative()) {
        full = std::filesystem::current_path(error) / full;
        if (error) {
            return false;
        }
    }
    // Lexically, so that ".." cannot climb out; nothing the targets run makes
    // links.
    full = full.lexically_normal();
    for (const std::string& folder : folders()) {
        if (inside(full, folder)) {
            return true;
        }
    }
    for (const std::string& file : files()) {
        if (full == file) {
            return true;
        }
    }
    const std::filesystem::path relative = full.lexically_relative(temporaryRoot());
    if (relative.empty() || relative.begin() == relative.end()) {
        return false;
    }
    const std::string first = relative.begin()->string();
    // Two parts are needed: korvo-test-1/a.txt passes, but a file named korvo-test-1 directly in
    // the temporary directory is refused.
    return first.rfind(FOLDER_PREFIX, 0) == 0 && std::distance(relative.begin(), relative.end()) >= 2;
}

} // namespace Korvo::Fuzz

extern "C" {

// The linker binds these names to the C library's own functions; calling plain fopen in the
// wrappers would lead back into them without end.
std::FILE* __real_fopen(const char* path, const char* mode);
std::FILE* __real_fopen64(const char* path, const char* mode);

std::FILE* __wrap_fopen(const char* path, const char* mode)
{
    if (!Korvo::Fuzz::WriteGuard::permits(path, mode)) {
        errno = EACCES;
        return nullptr;
    }
    return __real_fopen(path, mode);
}

std::FILE* __wrap_fopen64(const char* path, const char* mode)
{
    if (!Korvo::Fuzz::WriteGuard::permits(path, mode)) {
        errno = EACCES;
        return nullptr;
    }
    return __real_fopen64(path, mode);
}
}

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
    return std::strpbrk(mode, "wa+") != nullptr;
}

const std::filesystem::path& temporaryRoot()
{
    static const std::filesystem::path root = std::filesystem::temp_directory_path().lexically_normal();
    return root;
}

} // namespace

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
    const std::filesystem::path relative = full.lexically_normal().lexically_relative(temporaryRoot());
    if (relative.empty() || relative.begin() == relative.end()) {
        return false;
    }
    const std::string first = relative.begin()->string();
    return first.rfind(FOLDER_PREFIX, 0) == 0 && std::distance(relative.begin(), relative.end()) >= 2;
}

} // namespace Korvo::Fuzz

extern "C" {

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

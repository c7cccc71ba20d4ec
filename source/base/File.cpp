#include "base/File.h"

#include "base/Exception.h"
#include "base/Format.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

namespace Korvo {

namespace {

const char* modeString(File::Mode mode, File::Access access)
{
    if (access == File::Access::Read) {
        return mode == File::Mode::Binary ? "rb" : "rt";
    }
    return mode == File::Mode::Binary ? "wb" : "wt";
}

int seekOrigin(File::Seek origin)
{
    switch (origin) {
    case File::Seek::Set:
        return SEEK_SET;
    case File::Seek::End:
        return SEEK_END;
    default:
        return SEEK_CUR;
    }
}

struct DirCloser
{
    void operator()(DIR* dir) const { closedir(dir); }
};

template <typename Visit>
void forEachMatchingEntry(const std::string& directory, const std::string& suffix, Visit visit)
{
    std::unique_ptr<DIR, DirCloser> dir(opendir(directory.c_str()));
    if (!dir) {
        KORVO_THROW(IoException, Format("Invalid directory specified: {0}") << directory);
    }
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            visit(name);
        }
    }
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

File::File() : handle(nullptr) {}

File::File(const std::string& path, Mode mode, Access access) : handle(nullptr)
{
    open(path, mode, access);
}

File::~File()
{
    if (handle) {
        std::fclose(handle);
    }
}

File::File(File&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        if (handle) {
            std::fclose(handle);
        }
        handle = std::exchange(other.handle, nullptr);
    }
    return *this;
}

File& File::open(const std::string& path, Mode mode, Access access)
{
    if (handle) {
        std::fclose(std::exchange(handle, nullptr));
    }
    std::FILE* opened = std::fopen(path.c_str(), modeString(mode, access));
    // The C library happily opens a folder for reading; every read would then fail,
    // so a folder is refused here like any other file that cannot be read.
    struct stat info;
    if (opened && access == Access::Read && (fstat(fileno(opened), &info) != 0 || S_ISDIR(info.st_mode))) {
        std::fclose(opened);
        opened = nullptr;
    }
    if (!opened) {
        KORVO_THROW(IoException, Format("Unable to open file: {0}") << path);
    }
    handle = opened;
    return *this;
}

File& File::close()
{
    if (handle && std::fclose(std::exchange(handle, nullptr)) != 0) {
        KORVO_THROW(IoException, "Not all data was correctly written");
    }
    return *this;
}

File& File::read(void* buffer, std::uint64_t size, std::uint64_t count)
{
    if (!handle) {
        KORVO_THROW(IoException, "Reading from a closed stream");
    }
    if (size != 0 && count != 0 && std::fread(buffer, size, count, handle) < count) {
        KORVO_THROW(IoException, "Insufficient data in input stream");
    }
    return *this;
}

File& File::write(const void* buffer, std::uint64_t size, std::uint64_t count)
{
    if (!handle) {
        KORVO_THROW(IoException, "Writing to a closed stream");
    }
    if (size != 0 && count != 0 && std::fwrite(buffer, size, count, handle) < count) {
        KORVO_THROW(IoException, "Not all data was correctly written");
    }
    return *this;
}

File& File::seek(long offset, Seek origin)
{
    if (!handle) {
        KORVO_THROW(IoException, "Trying to seek in a closed stream");
    }
    if (std::fseek(handle, offset, seekOrigin(origin)) != 0) {
        KORVO_THROW(IoException, "Seek operation failed");
    }
    return *this;
}

bool File::isEof() const
{
    if (!handle) {
        KORVO_THROW(IoException, "Querying closed stream for end of file");
    }
    return std::feof(handle) != 0;
}

File& File::sync()
{
    if (!handle) {
        KORVO_THROW(IoException, "Writing to a closed stream");
    }
    if (std::fflush(handle) != 0 || fsync(fileno(handle)) != 0) {
        KORVO_THROW(IoException, "Not all data was correctly written");
    }
    return *this;
}

long File::getSize(const std::string& path)
{
    File file;
    try {
        file.open(path, Mode::Binary, Access::Read);
    } catch (const IoException&) {
        return 0;
    }
    if (std::fseek(file.handle, 0, SEEK_END) != 0) {
        KORVO_THROW(IoException, "Unable to rewind to the end of a stream");
    }
    return std::ftell(file.handle);
}

bool File::exists(const std::string& path)
{
    try {
        File(path, Mode::Binary, Access::Read);
        return true;
    } catch (const IoException&) {
        return false;
    }
}

void File::load(const std::string& path, long offset, void* buffer)
{
    const long size = getSize(path);
    File file(path, Mode::Binary, Access::Read);
    if (offset < 0 || offset > size) {
        KORVO_THROW(IoException, "Insufficient data in input stream");
    }
    file.seek(offset, Seek::Set);
    file.read(buffer, 1, static_cast<std::uint64_t>(size - offset));
    file.close();
}

std::uint64_t File::countFiles(const std::string& directory, const std::string& suffix)
{
    std::uint64_t count = 0;
    forEachMatchingEntry(directory, suffix, [&count](const std::string&) { ++count; });
    return count;
}

std::vector<std::string> File::listDirectory(const std::string& directory, const std::string& suffix)
{
    std::vector<std::string> names;
    forEachMatchingEntry(directory, suffix, [&names](const std::string& name) { names.push_back(name); });
    return names;
}

void File::replace(const std::string& source, const std::string& target)
{
    if (std::rename(source.c_str(), target.c_str()) != 0) {
        KORVO_THROW(IoException, Format("Unable to replace file: {0}") << target);
    }
    // Without this the new name may not survive a crash even though the data does.
    const std::string folder = folderOf(target);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir < 0) {
        KORVO_THROW(IoException, Format("Unable to sync directory: {0}") << folder);
    }
    // Some file systems cannot sync a folder at all (EINVAL); nothing more can be done there.
    const bool synced = fsync(dir) == 0 || errno == EINVAL;
    ::close(dir);
    if (!synced) {
        KORVO_THROW(IoException, Format("Unable to sync directory: {0}") << folder);
    }
}

bool File::remove(const std::string& path)
{
    return std::remove(path.c_str()) == 0;
}

} // namespace Korvo

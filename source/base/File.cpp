#include "base/File.h"

#include "base/Exception.h"
#include "base/Format.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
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

// Opening a FIFO for reading waits until somebody writes to it, and a device
// such as /dev/zero never ends, so the name is opened without waiting and
// looked at before a single byte is read. Null when it cannot be opened at all.
std::FILE* openRegular(const std::string& path, File::Mode mode)
{
    struct stat info;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        // A socket cannot be opened at all, but is there all the same.
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            KORVO_THROW(IoException, Format("Not a regular file: {0}") << path);
        }
        return nullptr;
    }
    if (fstat(descriptor, &info) != 0) {
        ::close(descriptor);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(descriptor);
        KORVO_THROW(IoException, Format("Not a regular file: {0}") << path);
    }
    const int flags = fcntl(descriptor, F_GETFL);
    std::FILE* stream = flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0
                            ? nullptr
                            : fdopen(descriptor, modeString(mode, File::Access::Read));
    if (!stream) {
        ::close(descriptor);
    }
    return stream;
}

bool hasParentStep(const std::filesystem::path& path)
{
    return std::any_of(path.begin(), path.end(),
                       [](const std::filesystem::path& part) { return part == ".."; });
}

// Whether path lies in folder or below; both are canonical.
bool isWithin(const std::filesystem::path& path, std::filesystem::path folder)
{
    if (!folder.has_filename()) {
        folder = folder.parent_path();
    }
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What went wrong with which file and why; the path goes in whole, so braces
// in it are not taken for placeholders.
std::string failure(const std::string& what, const std::string& path, int cause)
{
    return what + path + " (" + (cause != 0 ? std::strerror(cause) : "write error") + ")";
}

// Makes a rename durable: without this the new name may not survive a crash
// even though the data does. Returns the reason when it cannot be done.
int syncFolderOf(const std::string& target)
{
    const std::string folder = folderOf(target);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        return errno;
    }
    // Some file systems cannot sync a folder at all (EINVAL); nothing more can be done there.
    const int cause = fsync(dir) == 0 || errno == EINVAL ? 0 : errno;
    ::close(dir);
    return cause;
}

// The temporaries of a save are named "<file>.<process>.<count>.tmp".
std::string temporaryName(const std::string& path, unsigned long count)
{
    return path + "." + std::to_string(::getpid()) + "." + std::to_string(count) + ".tmp";
}

// The process that wrote a temporary of the file named base, or 0 when name is none.
long writerOfTemporary(const std::string& name, const std::string& base)
{
    const std::string suffix = ".tmp";
    if (name.size() <= base.size() + 1 + suffix.size() || name.compare(0, base.size(), base) != 0 ||
        name[base.size()] != '.' || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return 0;
    }
    const std::string middle = name.substr(base.size() + 1, name.size() - base.size() - 1 - suffix.size());
    const std::size_t dot = middle.find('.');
    if (dot == 0 || dot == std::string::npos || dot + 1 == middle.size() || dot > 9) {
        return 0;
    }
    for (std::size_t i = 0; i < middle.size(); ++i) {
        if (i != dot && !std::isdigit(static_cast<unsigned char>(middle[i]))) {
            return 0;
        }
    }
    return std::stol(middle.substr(0, dot));
}

// A save cut short by a kill or a crash leaves its temporary behind. Only
// those of processes that are gone are taken away: another one's may be a
// save in progress.
void removeAbandonedTemporaries(const std::string& path)
{
    const std::string folder = folderOf(path);
    const std::string base = baseNameOf(path);
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir) {
        return;
    }
    while (const dirent* entry = readdir(dir.get())) {
        const long writer = writerOfTemporary(entry->d_name, base);
        if (writer > 0 && writer != long(::getpid()) && ::kill(pid_t(writer), 0) != 0 && errno == ESRCH) {
            ::unlink((folder + "/" + entry->d_name).c_str());
        }
    }
}

// A file that exists but may not be written is kept as it is: replacing it
// through its folder would get round its owner's choice. Root may write any
// file, so its mode bits count too.
int refusalToWrite(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return 0;
    }
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return EACCES;
    }
    return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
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
    std::FILE* opened = nullptr;
    if (access == Access::Read) {
        opened = openRegular(path, mode);
    } else {
        opened = std::fopen(path.c_str(), modeString(mode, access));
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

std::uint64_t File::size() const
{
    if (!handle) {
        KORVO_THROW(IoException, "Querying the size of a closed stream");
    }
    struct stat info;
    if (fstat(fileno(handle), &info) != 0 || info.st_size < 0) {
        KORVO_THROW(IoException, "Unable to rewind to the end of a stream");
    }
    return static_cast<std::uint64_t>(info.st_size);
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

void File::checkSize(const std::string& path, std::uint64_t size, std::uint64_t maxSize)
{
    if (size > maxSize) {
        KORVO_THROW(IoException, Format("File too large: {0} ({1} bytes, at most {2})")
                                     << path << size << maxSize);
    }
}

std::string File::readAll(const std::string& path, std::uint64_t maxSize)
{
    File file(path, Mode::Binary, Access::Read);
    const std::uint64_t size = file.size();
    checkSize(path, size, maxSize);
    std::string content(static_cast<std::size_t>(size), '\0');
    file.read(content.data(), 1, size);
    file.close();
    return content;
}

std::string File::inside(const std::string& folder, const std::string& name)
{
    // Names in a data file are short relative paths; a longer one is refused,
    // which also keeps every message that quotes the path short.
    constexpr std::size_t MAX_NAME_LENGTH = 255;
    if (name.size() > MAX_NAME_LENGTH) {
        KORVO_THROW(IoException, Format("File name too long: {0}") << Format::clip(name));
    }
    const std::filesystem::path relative(name);
    if (relative.is_absolute()) {
        KORVO_THROW(IoException, Format("Absolute path not allowed: {0}") << Format::clip(name));
    }
    if (hasParentStep(relative)) {
        KORVO_THROW(IoException, Format("Path leads out of its folder: {0}") << Format::clip(name));
    }
    const std::string path = folder + name;
    // The name itself stays inside; a link on the way may still point anywhere.
    std::error_code error;
    const std::filesystem::path base = std::filesystem::weakly_canonical(folder, error);
    const std::filesystem::path target =
        error ? std::filesystem::path() : std::filesystem::weakly_canonical(path, error);
    if (error) {
        KORVO_THROW(IoException, Format("Unable to follow path: {0} ({1})")
                                     << Format::clip(name) << error.message());
    }
    if (!isWithin(target, base)) {
        KORVO_THROW(IoException, Format("Link leads out of its folder: {0}") << Format::clip(name));
    }
    return path;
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

void File::writeWhole(const std::string& path, Mode mode, const std::function<void(File&)>& fill)
{
    if (const int refusal = refusalToWrite(path)) {
        KORVO_THROW(IoException, failure("Unable to open file: ", path, refusal));
    }
    // One count for the whole program: two saves never share a temporary,
    // and the process number keeps other programs' apart.
    static std::atomic<unsigned long> saves{0};
    File file;
    std::string temporary;
    // A name taken can only be left over from a process of the same number
    // that is gone; the next count is free.
    for (int attempt = 0; !file.handle; ++attempt) {
        temporary = temporaryName(path, saves++);
        errno = 0;
        // "x": created here or not at all, never an existing file opened.
        file.handle = std::fopen(temporary.c_str(), mode == Mode::Binary ? "wbx" : "wx");
        const int cause = errno;
        if (!file.handle && (cause != EEXIST || attempt >= 100)) {
            KORVO_THROW(IoException, failure("Unable to open file: ", path, cause));
        }
    }
    const auto discard = [&] {
        if (file.handle) {
            std::fclose(std::exchange(file.handle, nullptr));
        }
        ::unlink(temporary.c_str());
    };
    const auto fail = [&](const char* what, int cause) {
        discard();
        KORVO_THROW(IoException, failure(what, path, cause));
    };
    try {
        fill(file);
    } catch (const IoException&) {
        // The stream's own message names neither the file nor the cause, and
        // a full disk is worth telling the player about.
        fail("Unable to write file: ", errno);
    } catch (...) {
        discard();
        throw;
    }
    errno = 0;
    if (std::fflush(file.handle) != 0 || fsync(fileno(file.handle)) != 0) {
        fail("Unable to write file: ", errno);
    }
    errno = 0;
    if (std::fclose(std::exchange(file.handle, nullptr)) != 0) {
        fail("Unable to write file: ", errno);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        fail("Unable to replace file: ", errno);
    }
    removeAbandonedTemporaries(path);
    if (const int cause = syncFolderOf(path)) {
        KORVO_THROW(IoException, failure("Unable to sync directory: ", folderOf(path), cause));
    }
}

} // namespace Korvo

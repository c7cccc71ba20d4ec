#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace Korvo {

// A buffered byte stream that raises IoException on every failure, plus the few
// file-system queries the game needs. All members but isEof return the stream so
// that calls can be chained.
class File
{
public:
    enum class Mode
    {
        Binary = 0,
        Text = 1
    };

    enum class Access
    {
        Read = 0,
        Write = 1
    };

    enum class Seek
    {
        Set = 0,
        Cur = 1,
        End = 2
    };

    File();
    File(const std::string& path, Mode mode, Access access);
    ~File();

    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // For reading only a regular file is opened: a FIFO, device, socket or
    // folder raises "Not a regular file: path", and the open never waits on it.
    File& open(const std::string& path, Mode mode, Access access);
    // Raises when buffered data could not be written out; the stream is closed either way.
    File& close();
    File& read(void* buffer, std::uint64_t size, std::uint64_t count);
    File& write(const void* buffer, std::uint64_t size, std::uint64_t count);
    File& seek(long offset, Seek origin);
    bool isEof() const;
    // Pushes everything written so far through to the disk (flush and fsync).
    File& sync();
    // Size in bytes of the open file.
    std::uint64_t size() const;

    // Size in bytes, 0 when the file cannot be opened.
    static long getSize(const std::string& path);
    static bool exists(const std::string& path);
    // Reads the bytes from offset to the end of the file into buffer, which must be large enough.
    static void load(const std::string& path, long offset, void* buffer);
    // The whole regular file at path; one larger than maxSize is refused by
    // name ("File too large: ...") before anything is read.
    static std::string readAll(const std::string& path, std::uint64_t maxSize);
    // Raises "File too large: path ..." when size exceeds maxSize.
    static void checkSize(const std::string& path, std::uint64_t size, std::uint64_t maxSize);
    // folder + name, for a name that a data file gives relative to folder: an
    // absolute name, a ".." component or a link whose target lies outside the
    // folder raises IoException quoting the name.
    static std::string inside(const std::string& folder, const std::string& name);
    static std::uint64_t countFiles(const std::string& directory, const std::string& suffix);
    static std::vector<std::string> listDirectory(const std::string& directory, const std::string& suffix);

    // Renames source over target in one step and makes the rename durable by
    // syncing the folder of target.
    static void replace(const std::string& source, const std::string& target);
    // Deletes a file if it is there; returns whether it was deleted.
    static bool remove(const std::string& path);

    // Writes path whole or not at all: fill writes into a temporary beside
    // path whose name no other save can have (this process and a count,
    // created exclusively), which is synced and then renamed over path. A
    // reader sees the old file or the new one, never a part, even with another
    // process saving the same file at the same time. On any failure the
    // temporary is removed, path stays as it was and an IoException names path
    // and the system's reason. A path that exists but may not be written
    // (a read-only file) is refused, not replaced behind its owner's back.
    static void writeWhole(const std::string& path, Mode mode, const std::function<void(File&)>& fill);

private:
    std::FILE* handle;
};

} // namespace Korvo

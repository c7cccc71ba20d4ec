/*
 * Runs File against real files, links, devices and folders, most of them made in a temporary
 * folder that each test owns. Failures are compared by their full message, which messageOf takes
 * from the expected exception type, so the wording and the path as passed are part of what is
 * tested. Stream tests follow one position through reads, seeks and moves, while the static
 * helpers are tried on regular files and on paths that are missing or of another kind.
 */
#include "base/File.h"
#include "base/Exception.h"
#include "support/ErrorMessage.h"
#include "support/FifoWatchdog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>

using namespace Korvo;
using Korvo::Testing::FifoWatchdog;
using Korvo::Testing::messageOf;
using Korvo::Testing::TempDir;

namespace {

// The folder itself, with the trailing slash the game's folder paths carry.
std::string folderOf(const TempDir& temp)
{
    return temp.path().string() + "/";
}

std::string readBytes(File& file, std::uint64_t count)
{
    // Items of one byte make the count a number of bytes. A file with fewer left makes the read
    // throw, so a returned string is complete.
    std::string bytes(count, '\0');
    file.read(bytes.data(), 1, count);
    return bytes;
}

} // namespace

TEST(FileTest, OpenFailureNamesThePathAsPassed)
{
    TempDir temp;
    const std::string relative = "no/such/folder/file.json";
    EXPECT_EQ(messageOf<IoException>([&] { File(relative, File::Mode::Binary, File::Access::Read); }),
              "Unable to open file: " + relative);
    // Opening for writing does not create the missing parent folder, so it fails as reading does.
    EXPECT_EQ(messageOf<IoException>(
                  [&] { File(temp.file("missing/out"), File::Mode::Text, File::Access::Write); }),
              "Unable to open file: " + temp.file("missing/out"));
}

// Only a regular file is read as data. A FIFO would hold the open until
// somebody writes to it and a device never ends, so each is refused by name
// before a byte is read, by every way of reading, without waiting.
TEST(FileTest, ReadingRefusesWhatIsNotARegularFile)
{
    TempDir temp;
    FifoWatchdog watchdog;
    watchdog.make(temp.file("fifo"));
    std::filesystem::create_directories(temp.file("folder"));
    const std::string socketPath = temp.file("socket");
    // Binding is what creates the socket's entry in the folder; nothing listens on it or connects.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The copy adds no terminator. Stopping one byte short keeps the last zero of the cleared
    // address in place.
    socketPath.copy(address.sun_path, sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    std::filesystem::create_symlink(temp.file("fifo"), temp.file("link-to-fifo"));

    // The last entry reaches the FIFO through a link. The refusal must name the link as passed,
    // not its target.
    const std::vector<std::string> paths = {
        temp.file("fifo"), temp.file("folder"), folderOf(temp),           socketPath,
        "/dev/null",       "/dev/zero",         temp.file("link-to-fifo")};
    const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> readers = {
        {"open", [](const std::string& path) { File(path, File::Mode::Binary, File::Access::Read); }},
        {"text", [](const std::string& path) { File(path, File::Mode::Text, File::Access::Read); }},
        {"readAll", [](const std::string& path) { File::readAll(path, 1024); }},
        {"load",
         [](const std::string& path) {
             // One byte is enough, as the path is to be refused before anything is copied into it.
             char byte;
             File::load(path, 0, &byte);
         }},
    };
    for (const std::string& path : paths) {
        for (const auto& [how, read] : readers) {
            SCOPED_TRACE(path + " by " + how);
            EXPECT_EQ(messageOf<IoException>([&] { read(path); }), "Not a regular file: " + path);
        }
        // The two queries do not throw for such paths: they answer as they do for a missing file,
        // with false and 0.
        EXPECT_FALSE(File::exists(path)) << path;
        EXPECT_EQ(File::getSize(path), 0) << path;
    }
    ::close(socket);
    // Asked after the loops, so it covers each path with each way of reading.
    EXPECT_FALSE(watchdog.blocked()) << "a read waited on the FIFO";
}

TEST(FileTest, ReadAllRefusesAFileLargerThanItsLimitUnread)
{
    TempDir temp;
    const std::string path = temp.write("big", std::string(100, 'x'));
    // The limit is inclusive: 100 bytes pass with a limit of 100 and fail with 99, and an empty
    // file passes with 0.
    EXPECT_EQ(File::readAll(path, 100), std::string(100, 'x'));
    EXPECT_EQ(File::readAll(temp.write("empty", ""), 0), "");
    EXPECT_EQ(messageOf<IoException>([&] { File::readAll(path, 99); }),
              "File too large: " + path + " (100 bytes, at most 99)");
    EXPECT_EQ(messageOf<IoException>([&] { File::readAll(temp.file("missing"), 99); }),
              "Unable to open file: " + temp.file("missing"));
}

// A name a data file gives is read only inside the folder it is relative to.
TEST(FileTest, InsideKeepsANameWithinItsFolder)
{
    TempDir temp;
    const std::string folder = temp.file("profiles/Ada") + "/";
    temp.write("profiles/Ada/voices/hit.wav", "x");
    temp.write("profiles/Ada/own.wav", "x");
    temp.write("data/font.ttf", "x");
    // A relative link target is resolved from the folder holding the link, so two steps up from
    // profiles/Ada lead to data in the temporary folder.
    std::filesystem::create_symlink("../../data/font.ttf", temp.file("profiles/Ada/font-link.wav"));
    std::filesystem::create_symlink(temp.file("data"), temp.file("profiles/Ada/data-link"));
    std::filesystem::create_symlink("own.wav", temp.file("profiles/Ada/own-link.wav"));
    std::filesystem::create_symlink("voices", temp.file("profiles/Ada/voices-link"));

    // The result is the folder and the name simply joined, with "./" and links left as they are. A
    // name need not exist yet, and two leading dots matter only as a whole path component, so
    // "..hidden.wav" passes.
    for (const std::string name : {"own.wav", "voices/hit.wav", "./own.wav", "own-link.wav",
                                   "voices-link/hit.wav", "not-there-yet.wav", "..hidden.wav"}) {
        EXPECT_EQ(File::inside(folder, name), folder + name) << name;
    }
    const std::string longName(300, 'n');
    // Names are judged by where they lead: "voices/../../Bob/hit.wav" steps back to Ada and then
    // out to profiles. "data-link/font.ttf" looks harmless as text and is refused for the link in
    // its middle. The 300-character name is quoted by its first 40 characters and an ellipsis.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"../../data/font.ttf", "Path leads out of its folder: ../../data/font.ttf"},
        {"voices/../../Bob/hit.wav", "Path leads out of its folder: voices/../../Bob/hit.wav"},
        {"..", "Path leads out of its folder: .."},
        {"/etc/passwd", "Absolute path not allowed: /etc/passwd"},
        {"font-link.wav", "Link leads out of its folder: font-link.wav"},
        {"data-link/font.ttf", "Link leads out of its folder: data-link/font.ttf"},
        {longName, "File name too long: " + std::string(40, 'n') + "\xE2\x80\xA6"},
    };
    for (const auto& [name, message] : refused) {
        EXPECT_EQ(messageOf<IoException>([&] { File::inside(folder, name); }), message) << name;
    }
}

TEST(FileTest, WritesAndReadsBackWithChaining)
{
    TempDir temp;
    const std::string path = temp.file("data.bin");
    // The length is passed as size times count, so the zero byte is written like the others.
    // Closing brings the data to disk before it is read back.
    File(path, File::Mode::Binary, File::Access::Write).write("abc", 1, 3).write("\0\xff", 1, 2).close();
    EXPECT_EQ(temp.read(path), std::string("abc\0\xff", 5));

    File file(path, File::Mode::Binary, File::Access::Read);
    // Two items of two bytes take four of the five bytes, filling the rows with "ab" and "c\0";
    // the last byte stays unread.
    char pair[2][2];
    file.read(pair, 2, 2);
    EXPECT_EQ(std::string(pair[0], 2), "ab");
    EXPECT_EQ(std::string(pair[1], 2), std::string("c\0", 2));
}

TEST(FileTest, EofTurnsTrueOnlyAfterAReadCrossesTheEnd)
{
    TempDir temp;
    File file(temp.write("three", "xyz"), File::Mode::Binary, File::Access::Read);
    // Reading exactly the three bytes there are does not count as reaching the end. Only the next
    // read, which finds nothing, sets the state.
    EXPECT_EQ(readBytes(file, 3), "xyz");
    EXPECT_FALSE(file.isEof());

    EXPECT_EQ(messageOf<IoException>([&] { readBytes(file, 1); }), "Insufficient data in input stream");
    EXPECT_TRUE(file.isEof());

    // A successful seek clears the end state, so the stream can be read again after the failed
    // read.
    file.seek(-1, File::Seek::End);
    EXPECT_FALSE(file.isEof());
    EXPECT_EQ(readBytes(file, 1), "z");
}

TEST(FileTest, ShortReadOfSeveralItemsFails)
{
    TempDir temp;
    File file(temp.write("five", "12345"), File::Mode::Binary, File::Access::Read);
    // Three items of two bytes need six bytes and the file has five. The two complete items do not
    // make the read a success.
    char buffer[6];
    EXPECT_EQ(messageOf<IoException>([&] { file.read(buffer, 2, 3); }), "Insufficient data in input stream");
}

TEST(FileTest, SeekOrigins)
{
    TempDir temp;
    // The position runs 0, 1 after "a", back to 0, 1 again, then 3 for "d". Two before the end is
    // 4 for "e", and 1 from the start gives "b".
    File file(temp.write("letters", "abcdef"), File::Mode::Binary, File::Access::Read);
    EXPECT_EQ(readBytes(file, 1), "a");
    file.seek(-1, File::Seek::Cur);
    EXPECT_EQ(readBytes(file, 1), "a");
    file.seek(2, File::Seek::Cur);
    EXPECT_EQ(readBytes(file, 1), "d");
    file.seek(-2, File::Seek::End);
    EXPECT_EQ(readBytes(file, 1), "e");
    file.seek(1, File::Seek::Set);
    EXPECT_EQ(readBytes(file, 1), "b");
    // A position before the start of the file is an error; it is not moved up to 0.
    EXPECT_EQ(messageOf<IoException>([&] { file.seek(-10, File::Seek::Set); }), "Seek operation failed");
}

TEST(FileTest, ClosedStreamRaisesItsMessage)
{
    // A File made without a path starts closed, so each operation below must fail before it
    // touches a stream.
    File file;
    char byte = 0;
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"Reading from a closed stream", [&] { file.read(&byte, 1, 1); }},
        {"Writing to a closed stream", [&] { file.write(&byte, 1, 1); }},
        {"Trying to seek in a closed stream", [&] { file.seek(0, File::Seek::Set); }},
        {"Querying closed stream for end of file", [&] { file.isEof(); }},
        {"Writing to a closed stream", [&] { file.sync(); }},
    };
    TempDir temp;
    // Closing twice is allowed, both after an open file and on one that was never opened, and
    // close returns the file for chaining.
    File(temp.write("x", "x"), File::Mode::Binary, File::Access::Read).close().close();
    file.close().close();
    for (const auto& c : cases) {
        EXPECT_EQ(messageOf<IoException>(c.second), c.first);
    }
}

TEST(FileTest, MovedFromFileIsClosed)
{
    TempDir temp;
    File first(temp.write("m", "mq"), File::Mode::Binary, File::Access::Read);
    // The move hands over the stream with its position: second reads "m", and third goes on with
    // "q" instead of starting again.
    File second(std::move(first));
    EXPECT_EQ(messageOf<IoException>([&] { first.isEof(); }), "Querying closed stream for end of file");
    EXPECT_EQ(readBytes(second, 1), "m");
    File third;
    third = std::move(second);
    EXPECT_EQ(readBytes(third, 1), "q");
}

TEST(FileTest, FullDiskIsReportedBySyncAndClose)
{
    // File::exists names regular files only; the device is asked for as such.
    if (::access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    // Writing these 100 bytes raises nothing yet, as they are still buffered. The device refuses
    // them when sync or close passes them on, so a caller that skips both learns of no failure
    // here.
    const std::string data(100, 'x');
    File synced("/dev/full", File::Mode::Binary, File::Access::Write);
    synced.write(data.data(), 1, data.size());
    EXPECT_EQ(messageOf<IoException>([&] { synced.sync(); }), "Not all data was correctly written");

    File closed("/dev/full", File::Mode::Binary, File::Access::Write);
    closed.write(data.data(), 1, data.size());
    EXPECT_EQ(messageOf<IoException>([&] { closed.close(); }), "Not all data was correctly written");
    // The failed close still leaves the file closed, so it cannot be retried on the same object.
    EXPECT_EQ(messageOf<IoException>([&] { closed.isEof(); }), "Querying closed stream for end of file");
}

TEST(FileTest, SizeExistsAndLoad)
{
    TempDir temp;
    const std::string path = temp.write("sized", "0123456789");
    EXPECT_EQ(File::getSize(path), 10);
    EXPECT_EQ(File::getSize(temp.file("missing")), 0);
    EXPECT_EQ(File::getSize(folderOf(temp)), 0);
    EXPECT_TRUE(File::exists(path));
    EXPECT_FALSE(File::exists(temp.file("missing")));
    EXPECT_FALSE(File::exists(folderOf(temp)));

    // The caller provides the room: load copies from the offset to the end, here 10 - 3 = 7 bytes.
    std::string tail(7, '?');
    File::load(path, 3, tail.data());
    EXPECT_EQ(tail, "3456789");

    char untouched = '?';
    // An offset equal to the size is valid and copies nothing; one byte further is an error.
    File::load(path, 10, &untouched);
    EXPECT_EQ(untouched, '?');
    EXPECT_EQ(messageOf<IoException>([&] { File::load(path, 11, &untouched); }),
              "Insufficient data in input stream");
    EXPECT_EQ(messageOf<IoException>([&] { File::load(temp.file("missing"), 0, &untouched); }),
              "Unable to open file: " + temp.file("missing"));
}

TEST(FileTest, DirectoryFilterMatchesSuffixCaseSensitively)
{
    TempDir temp;
    temp.write("a.json", "");
    temp.write("b.JSON", "");
    temp.write("json", "");
    // The filter looks at names alone, so a folder with a matching name is listed and counted like
    // a file.
    ASSERT_EQ(mkdir(temp.file("c.json").c_str(), 0755), 0);

    std::vector<std::string> names = File::listDirectory(folderOf(temp), ".json");
    // Sorted before comparing, since the system returns directory entries in no fixed order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.json", "c.json"}));
    EXPECT_EQ(File::countFiles(folderOf(temp), ".json"), 2u);

    names = File::listDirectory(folderOf(temp), "");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.json", "b.JSON", "c.json", "json"}));
    EXPECT_EQ(File::countFiles(folderOf(temp), ""), 4u);
    // A suffix longer than the names must match nothing instead of being compared from before
    // their start.
    EXPECT_EQ(File::countFiles(folderOf(temp), "a.json.longer"), 0u);
}

TEST(FileTest, MissingDirectoryIsReportedAsPassed)
{
    const std::string missing = "no/such/dir/";
    EXPECT_EQ(messageOf<IoException>([&] { File::listDirectory(missing, ""); }),
              "Invalid directory specified: " + missing);
    EXPECT_EQ(messageOf<IoException>([&] { File::countFiles(missing, ".tga"); }),
              "Invalid directory specified: " + missing);
}

TEST(FileTest, ReplaceMovesTheFileOverTheTarget)
{
    TempDir temp;
    const std::string source = temp.write("new", "fresh");
    const std::string target = temp.write("old", "stale");
    File::replace(source, target);
    EXPECT_EQ(temp.read(target), "fresh");
    EXPECT_FALSE(File::exists(source));

    // The message names the target, although it is the source that is missing, and the target
    // keeps its content.
    EXPECT_EQ(messageOf<IoException>([&] { File::replace(temp.file("gone"), target); }),
              "Unable to replace file: " + target);
    EXPECT_EQ(temp.read(target), "fresh");
    // The return value tells whether something was removed, so a missing file is no exception.
    EXPECT_TRUE(File::remove(target));
    EXPECT_FALSE(File::remove(target));
}

#include "people/PersonsFile.h"

#include "people/PersonList.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Korvo;
using Korvo::Testing::TempDir;

namespace {

PersonList personsNamed(const std::string& prefix, int count)
{
    PersonList list;
    for (int i = 0; i < count; ++i) {
        Person person(prefix + std::to_string(i));
        person.shots = i;
        list.add(person);
    }
    return list;
}

std::string contentOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> entriesOf(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// What a condition's maker returns when this machine cannot make it.
const std::string CANNOT_BE_MADE = "(cannot be made here)";

// Root writes into read-only folders and files and past every limit of its
// own, so as root the conditions are made by mounts in a mount namespace of
// this test process; otherwise by modes and a file size limit.
bool ownMounts()
{
    static const bool own = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
                            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return own;
}

// Writes zeros into a file until the file system refuses more.
void fillUp(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::string block(4096, '\0');
    while (std::fwrite(block.data(), 1, block.size(), file) == block.size() && std::fflush(file) == 0) {
    }
    std::fclose(file);
}

// A process that holds the lock of a persons file, as a second game would,
// until the object goes.
class OtherGame
{
public:
    explicit OtherGame(const std::string& path)
    {
        int ready[2];
        int done[2];
        if (::pipe(ready) != 0 || ::pipe(done) != 0) {
            return;
        }
        pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            ::close(done[1]);
            PersonsFile file(path);
            const bool held = file.claim().empty() && !file.isHeldByAnotherGame();
            char byte = held ? 'y' : 'n';
            if (::write(ready[1], &byte, 1) == 1) {
                // Until the test closes its end (or is gone).
                while (::read(done[0], &byte, 1) > 0) {
                }
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(done[0]);
        release = done[1];
        char byte = 0;
        holding = ::read(ready[0], &byte, 1) == 1 && byte == 'y';
        ::close(ready[0]);
    }
    ~OtherGame()
    {
        ::close(release);
        if (pid > 0) {
            ::waitpid(pid, nullptr, 0);
        }
    }
    OtherGame(const OtherGame&) = delete;
    OtherGame& operator=(const OtherGame&) = delete;

    bool isHolding() const { return holding; }

private:
    pid_t pid = -1;
    int release = -1;
    bool holding = false;
};

struct Condition
{
    const char* name;
    // Makes the condition over the folder of the file, which holds the old
    // file already (or is empty when the condition needs it so, see
    // writesOldFile); returns the reason the save is to give, empty when making
    // it failed, CANNOT_BE_MADE when this user is not held back by it.
    std::function<std::string(const std::string& folder, const std::string& file)> make;
    // Takes the condition away again; false when saving stays refused.
    std::function<bool(const std::string& folder, const std::string& file)> undo;
};

} // namespace

// Every way a save can be refused: the game is told once, the old file stays
// byte for byte, no temporary is left, and the next save that can be done
// clears the notice.
TEST(PersonsFileTest, ARefusedSaveKeepsTheOldFileAndIsToldOnce)
{
    const PersonList oldPersons = personsNamed("Old-", 3);
    // Larger than a small disk's room and the file size limit below.
    const PersonList newPersons = personsNamed("New-", 400);
    const rlimit sizeLimit{16384, RLIM_INFINITY};
    std::unique_ptr<OtherGame> otherGame;

    TempDir side;
    newPersons.save(side.file("persons.json"), {"New-1"});
    const std::string newText = side.read("persons.json");

    const std::vector<Condition> conditions = {
        {"read-only folder",
         [](const std::string& folder, const std::string& file) -> std::string {
             if (ownMounts()) {
                 if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                     ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
                         0) {
                     return "";
                 }
                 return "Unable to open file: " + file + " (Read-only file system)";
             }
             ::chmod(folder.c_str(), 0555);
             // Root without a mount namespace of its own (in a container)
             // still writes into the folder: nothing to test then.
             const std::string probe = folder + "/probe";
             if (std::FILE* written = std::fopen(probe.c_str(), "wb")) {
                 std::fclose(written);
                 std::filesystem::remove(probe);
                 return CANNOT_BE_MADE;
             }
             return "Unable to open file: " + file + " (Permission denied)";
         },
         [](const std::string& folder, const std::string&) {
             return ownMounts() ? ::umount2(folder.c_str(), MNT_DETACH) == 0
                                : ::chmod(folder.c_str(), 0755) == 0;
         }},
        {"read-only file",
         [](const std::string&, const std::string& file) -> std::string {
             ::chmod(file.c_str(), 0444);
             return "Unable to open file: " + file + " (Permission denied)";
         },
         [](const std::string&, const std::string& file) { return ::chmod(file.c_str(), 0644) == 0; }},
        {"full disk",
         [&](const std::string& folder, const std::string& file) -> std::string {
             if (ownMounts()) {
                 // A small file system over the folder, holding the old file and
                 // a filler that takes the rest.
                 const std::string old = contentOf(file);
                 if (::mount("korvo-test", folder.c_str(), "tmpfs", 0, "size=1m") != 0) {
                     return "";
                 }
                 std::FILE* out = std::fopen(file.c_str(), "wb");
                 std::fwrite(old.data(), 1, old.size(), out);
                 std::fclose(out);
                 fillUp(folder + "/filler");
                 return "Unable to write file: " + file + " (No space left on device)";
             }
             std::signal(SIGXFSZ, SIG_IGN);
             ::setrlimit(RLIMIT_FSIZE, &sizeLimit);
             return "Unable to write file: " + file + " (File too large)";
         },
         [&](const std::string& folder, const std::string&) {
             if (ownMounts()) {
                 return std::filesystem::remove(folder + "/filler");
             }
             const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
             const bool lifted = ::setrlimit(RLIMIT_FSIZE, &unlimited) == 0;
             std::signal(SIGXFSZ, SIG_DFL);
             return lifted;
         }},
        {"a folder in the way",
         [](const std::string&, const std::string& file) -> std::string {
             std::filesystem::remove(file);
             std::filesystem::create_directory(file);
             std::ofstream(file + "/kept") << "kept";
             return "Unable to replace file: " + file + " (Is a directory)";
         },
         [](const std::string&, const std::string& file) {
             std::filesystem::remove_all(file);
             return true;
         }},
        {"another game holds the file",
         [&](const std::string&, const std::string& file) -> std::string {
             otherGame = std::make_unique<OtherGame>(file);
             return otherGame->isHolding() ? "another game in this folder holds " + file : "";
         },
         [&](const std::string&, const std::string&) {
             // Even once the other game is gone: what this one read may be
             // older than what the other wrote.
             otherGame.reset();
             return false;
         }},
    };

    for (const Condition& condition : conditions) {
        SCOPED_TRACE(condition.name);
        TempDir temp;
        const std::string folder = temp.file("data");
        const std::string path = folder + "/persons.json";
        std::filesystem::create_directory(folder);
        oldPersons.save(path, {"Old-1"});
        const std::string old = temp.read(path);

        const std::string reason = condition.make(folder, path);
        if (reason == CANNOT_BE_MADE) {
            condition.undo(folder, path);
            std::cout << "[ SKIPPED  ] " << condition.name << ": this user writes through it\n";
            continue;
        }
        if (reason.empty()) {
            ADD_FAILURE() << "the condition could not be made";
            continue;
        }
        const std::vector<std::string> made = entriesOf(folder);
        PersonsFile file(path);
        const std::string claimed = file.claim();
        const std::string first = file.save(newPersons, {"New-1"});
        const std::string notice = claimed.empty() ? first : claimed;
        EXPECT_NE(notice.find(reason), std::string::npos) << notice;
        EXPECT_EQ(notice, file.getProblem());
        EXPECT_TRUE(claimed.empty() || first.empty()) << "told twice: " << claimed << " / " << first;
        EXPECT_EQ(file.save(newPersons, {"New-1"}), "") << "told again at the next save";

        if (std::filesystem::is_directory(path)) {
            EXPECT_EQ(temp.read(path + "/kept"), "kept");
        } else {
            EXPECT_EQ(temp.read(path), old);
        }
        // Nothing left behind but what was there (and the lock, when it could
        // be made).
        std::vector<std::string> after = entriesOf(folder);
        after.erase(std::remove(after.begin(), after.end(), "persons.json.lock"), after.end());
        std::vector<std::string> expected = made;
        expected.erase(std::remove(expected.begin(), expected.end(), "persons.json.lock"), expected.end());
        EXPECT_EQ(after, expected);

        if (condition.undo(folder, path)) {
            EXPECT_EQ(file.save(newPersons, {"New-1"}), "Statistics are saved again in " + path);
            EXPECT_EQ(file.getProblem(), "");
            EXPECT_EQ(temp.read(path), newText);
        } else {
            EXPECT_EQ(file.save(newPersons, {"New-1"}), "");
            EXPECT_EQ(temp.read(path), old);
        }
    }
}

// The first game keeps saving; the second one, started in the same folder,
// is told at once and never writes, whatever it does.
TEST(PersonsFileTest, TheSecondGameInAFolderNeverWrites)
{
    TempDir temp;
    const std::string path = temp.file("persons.json");
    PersonsFile first(path);
    EXPECT_EQ(first.claim(), "");
    EXPECT_EQ(first.save(personsNamed("A-", 2), {}), "");

    PersonsFile second(path);
    EXPECT_EQ(second.claim(), "Statistics are not saved: another game in this folder holds " + path);
    const std::string written = temp.read(path);
    EXPECT_EQ(second.save(personsNamed("B-", 5), {}), "");
    EXPECT_EQ(temp.read(path), written);

    EXPECT_EQ(first.save(personsNamed("A-", 3), {}), "");
    EXPECT_NE(temp.read(path).find("A-2"), std::string::npos);
    EXPECT_EQ(temp.read(path).find("B-"), std::string::npos);
}

#include "e2e/save/PersonsVersions.h"
#include "support/ErrorMessage.h"
#include "support/TempDir.h"

#include "base/Exception.h"
#include "base/File.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Korvo;
using namespace Korvo::Testing;

namespace {

// A small tmpfs over a folder, in a mount namespace of this process's own, so
// it goes away with the process even if the test does not get to unmount it.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(const std::string& folder) : where(folder)
    {
        if (::geteuid() != 0) {
            problem = "mounting needs root";
        } else if (::unshare(CLONE_NEWNS) != 0 ||
                   ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            problem = std::string("no mount namespace of its own: ") + std::strerror(errno);
        } else if (::mount("korvo-test", folder.c_str(), "tmpfs", 0, "size=256k") != 0) {
            problem = std::string("mounting a tmpfs failed: ") + std::strerror(errno);
        } else {
            mounted = true;
        }
    }
    ~SmallFileSystem()
    {
        if (mounted) {
            ::umount2(where.c_str(), MNT_DETACH);
        }
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    const std::string& whyNot() const { return problem; }

private:
    std::string where;
    std::string problem;
    bool mounted = false;
};

// Writes zeros into the file until the file system refuses more.
void fillUp(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::string block(4096, '\0');
    while (std::fwrite(block.data(), 1, block.size(), file) == block.size() && std::fflush(file) == 0) {
    }
    std::fclose(file);
}

} // namespace

// The temporary file cannot be written: the save raises the writer's error,
// the old file stays as it was and no temporary is left. Once there is room
// again, saving works.
TEST(FullDiskTest, SavingOnAFullFileSystemKeepsTheOldFile)
{
    TempDir temp;
    SmallFileSystem disk(temp.path().string());
    if (!disk.whyNot().empty()) {
        GTEST_SKIP() << disk.whyNot();
    }
    const std::string path = temp.file("persons.json");
    const PersonsVersion small = PersonsVersion::make(0, 3);
    const PersonsVersion large = PersonsVersion::make(1, 400);
    small.save(path);
    fillUp(temp.file("filler"));

    EXPECT_EQ(messageOf<IoException>([&] { large.save(path); }),
              "Unable to write file: " + path + " (No space left on device)");
    EXPECT_EQ(temp.read(path), small.text());
    EXPECT_EQ(File::listDirectory(temp.path().string(), ".tmp"), std::vector<std::string>{});

    std::remove(temp.file("filler").c_str());
    large.save(path);
    EXPECT_EQ(temp.read(path), large.text());
    EXPECT_EQ(File::listDirectory(temp.path().string(), ".tmp"), std::vector<std::string>{});
}

// Needs no root: a child process may write no file larger than a few
// kilobytes, so its save fails part-way as on a full disk.
TEST(FullDiskTest, SavingBeyondTheFileSizeLimitKeepsTheOldFile)
{
    TempDir temp;
    const std::string path = temp.file("persons.json");
    const PersonsVersion small = PersonsVersion::make(0, 3);
    const PersonsVersion large = PersonsVersion::make(1, 400);
    small.save(path);
    ASSERT_LT(small.text().size(), 8192u);
    ASSERT_GT(large.text().size(), 8192u);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Without this the kernel ends the process with SIGXFSZ at the limit
        // instead of failing the write.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8192, 8192};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int status = 3;
        try {
            large.save(path);
            status = 2;
        } catch (const IoException& error) {
            std::ofstream(temp.file("message.txt")) << error.getMessage();
            status = 0;
        } catch (...) {
        }
        ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "2: the save succeeded, 3: it raised something else";
    EXPECT_EQ(temp.read("message.txt"), "Unable to write file: " + path + " (File too large)");
    EXPECT_EQ(temp.read(path), small.text());
    EXPECT_EQ(File::listDirectory(temp.path().string(), ".tmp"), std::vector<std::string>{});
}

/*
 * Installs the build into a temporary tree, then tests the tree itself and the launcher that runs
 * from it. The fixture repeats the install for each test, so none sees what another left behind.
 * The two launcher tests first lay out what the player already has, then run the game until its
 * dump file appears in the user folder, and last compare that folder with the installed data. They
 * tell links from real entries, because shared data must lead back to the install while the
 * player's own files must stay separate.
 */
#include "e2e/LogLines.h"
#include "e2e/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>

using namespace Korvo::EndToEnd;
using Korvo::Testing::TempDir;
namespace fs = std::filesystem;

namespace {

// stat follows symbolic links, so a link to a program counts as well. The execute bit for others
// is what matters: mode 0755 passes, 0750 does not.
bool isExecutableFile(const fs::path& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXOTH) != 0;
}

// getline drops the newline but keeps trailing spaces, which is why the expected log lines in the
// tests end in a space.
std::vector<std::string> linesOf(const TempDir& temp, const fs::path& path)
{
    std::vector<std::string> lines;
    std::istringstream text(temp.read(path.string()));
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    return lines;
}

// This build installed under DESTDIR with the prefix /usr.
class InstallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Process::Options options;
        options.standardOutput = temp.file("install.txt");
        // DESTDIR is put in front of the prefix, so /usr ends up as root/usr inside the temporary
        // directory and the system's own /usr is left alone.
        options.environment = {{"DESTDIR", (temp.path() / "root").string()}};
        // After a fatal failure in SetUp, GoogleTest skips the test body, so the tests can rely on
        // a finished install.
        ASSERT_EQ(
            Process::run({KORVO_CMAKE, "--install", KORVO_BUILD_DIR, "--prefix", "/usr"}, 120s, options), 0)
            << temp.read("install.txt");
    }

    // Runs the installed launcher until the game has written the dump file
    // into its user folder, then ends it with SIGTERM.
    void play(const std::vector<std::pair<std::string, std::optional<std::string>>>& environment,
              const fs::path& userFolder, const std::vector<std::string>& lines)
    {
        std::vector<std::string> command = {(usr / KORVO_INSTALL_BINDIR / "korvo").string()};
        command.insert(command.end(), lines.begin(), lines.end());
        // The dump goes last so that the log already holds the output of the lines before it.
        command.push_back("dump started.log");
        Process::Options options;
        options.workingDirectory = temp.path().string();
        options.standardError = temp.file("stderr.txt");
        options.environment = {{"SDL_AUDIODRIVER", std::string("dummy")},
                               {"SDL_VIDEODRIVER", std::nullopt},
                               {"LIBGL_ALWAYS_SOFTWARE", std::string("1")}};
        options.environment.insert(options.environment.end(), environment.begin(), environment.end());
        Process game(command, options);
        // The wait also ends when the game does, so an early exit is reported with its error text
        // and without waiting the full 60 seconds.
        ASSERT_TRUE(
            waitUntil([&] { return fs::exists(userFolder / "started.log") || !game.running(); }, 60s));
        ASSERT_TRUE(fs::exists(userFolder / "started.log")) << temp.read("stderr.txt");
        game.signal(SIGTERM);
        EXPECT_EQ(game.wait(10s), 0);
        EXPECT_EQ(temp.read("stderr.txt"), "");
    }

    // Members are initialised in the order of their declaration, so temp must stay first: usr is
    // built from it, and data from usr.
    TempDir temp;
    const fs::path usr = temp.path() / "root" / "usr";
    const fs::path data = usr / KORVO_INSTALL_DATADIR;
};

} // namespace

TEST_F(InstallTest, TheTreeHoldsProgramDataDesktopEntryAndIcon)
{
    EXPECT_TRUE(isExecutableFile(usr / KORVO_INSTALL_BINDIR / "korvo"));
    EXPECT_TRUE(isExecutableFile(usr / KORVO_INSTALL_PROGRAMDIR / "korvo"));

    for (const char* file : {"data/font.ttf", "data/blocks.json", "data/config.script", "data/korvo_icon.bmp",
                             "textures/blocks/000.tga", "textures/menu/000.tga", "sound/undead.xm",
                             "profiles/Ada/skin.json", "profiles/Borek/sounds.json"}) {
        EXPECT_TRUE(fs::is_regular_file(data / file)) << file;
    }
    std::size_t levels = 0;
    for (const auto& entry : fs::directory_iterator(data / "levels")) {
        // The comparison adds 1 for a .json file and 0 for anything else.
        levels += entry.path().extension() == ".json";
    }
    EXPECT_GT(levels, 0u);
    // Nothing of a player's own comes along from the build's game directory.
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 can match only at the start, which makes it a prefix test:
        // persons.json.bak is refused just like persons.json. The name "replays" is refused for
        // folders too, since the iterator also visits directories.
        EXPECT_TRUE(name.rfind("persons.json", 0) != 0 && name.rfind("screenshot_", 0) != 0 &&
                    name[0] != '.' && name != "menu.json" && name != "replays" &&
                    entry.path().extension() != ".replay")
            << entry.path();
    }

    const fs::path desktop = usr / KORVO_INSTALL_SHAREDIR / "applications" / "korvo.desktop";
    ASSERT_TRUE(fs::is_regular_file(desktop));
    ASSERT_STRNE(KORVO_DESKTOP_FILE_VALIDATE, "") << "desktop-file-validate is missing (desktop-file-utils)";
    Process::Options quiet;
    quiet.standardOutput = temp.file("validate.txt");
    EXPECT_EQ(Process::run({KORVO_DESKTOP_FILE_VALIDATE, desktop.string()}, 30s, quiet), 0)
        << temp.read("validate.txt");
    // The newlines on both sides demand the whole line, so "Exec=korvo" followed by arguments
    // would not match.
    EXPECT_NE(temp.read(desktop.string()).find("\nExec=korvo\n"), std::string::npos);

    const std::string icon =
        temp.read((usr / KORVO_INSTALL_SHAREDIR / "icons/hicolor/scalable/apps/korvo.svg").string());
    EXPECT_EQ(icon.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_NE(icon.find("<rect "), std::string::npos);
    // The last 7 characters are the six of the closing tag and the newline after it, so a file cut
    // short fails here.
    EXPECT_EQ(icon.substr(icon.size() - 7), "</svg>\n");
    EXPECT_TRUE(fs::is_regular_file(usr / KORVO_INSTALL_SHAREDIR / "man/man6/korvo.6"));
}

TEST_F(InstallTest, TheLauncherRunsTheGameInTheUserFolder)
{
    // A profile of the player's own is there before the first run; the menu
    // reads it at start-up, so it is a whole one (colours and voices).
    const fs::path home = temp.path() / "home";
    // The default place for user data when XDG_DATA_HOME is not set is .local/share in the home
    // folder.
    const fs::path user = home / ".local/share/korvo";
    fs::create_directories(user / "profiles");
    fs::copy(data / "profiles/Ada", user / "profiles/Mine", fs::copy_options::recursive);

    // The alias joins two commands, so the one line e2e_twice must leave both "one " and "two " in
    // the log.
    play({{"HOME", home.string()}, {"XDG_DATA_HOME", std::nullopt}}, user,
         {"echo hello from the launcher", "alias e2e_twice \"echo one; echo two\"", "e2e_twice"});

    expectBlocksInOrder(linesOf(temp, user / "started.log"),
                        {{R"(\.\.\.Loading block meta data: data/blocks\.json)"},
                         {R"(Finished execution of data/config\.script )"},
                         {"hello from the launcher "},
                         {"one ", "two "}});
    // The dump file must land in the user folder and not in the installed tree, which a player
    // usually cannot write to.
    EXPECT_FALSE(fs::exists(data / "started.log"));
    // data/ is the user's own folder, so the persons file can be written there.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(user / "data")));
    // symlink_status looks at the entry itself, so a link would fail here. The configuration must
    // be a real file, because editing it through a link would change the installed one.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(user / "data/config.script")));
    // canonical resolves all links on the way, so equal paths mean that the name in the user
    // folder leads to the installed file.
    EXPECT_EQ(fs::canonical(user / "data/font.ttf"), fs::canonical(data / "data/font.ttf"));
    EXPECT_EQ(fs::canonical(user / "textures"), fs::canonical(data / "textures"));
    EXPECT_EQ(fs::canonical(user / "profiles/Ada"), fs::canonical(data / "profiles/Ada"));
    // The player's own profile must still be a real directory, not replaced by a link, while Ada
    // beside it leads to the install.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(user / "profiles/Mine")));
    EXPECT_TRUE(fs::exists(user / "profiles/Mine/skin.json"));
}

TEST_F(InstallTest, TheUserFolderFollowsXdgDataHomeAndKeepsTheUsersOwnFiles)
{
    // A folder from an earlier install elsewhere: an edited configuration, a
    // link into a tree that is gone and a profile link that went with it.
    const fs::path user = temp.path() / "xdg/korvo";
    fs::create_directories(user / "data");
    fs::create_directories(user / "profiles");
    temp.write((user / "data/config.script").string(), "echo my own configuration\n");
    // create_symlink does not need its target to exist, so both links point nowhere from the
    // start.
    fs::create_symlink(temp.path() / "gone/textures", user / "textures");
    fs::create_symlink(temp.path() / "gone/profiles/Old", user / "profiles/Old");

    play(
        {{"HOME", (temp.path() / "unused-home").string()}, {"XDG_DATA_HOME", (temp.path() / "xdg").string()}},
        user, {});

    expectBlocksInOrder(linesOf(temp, user / "started.log"), {{"my own configuration "}});
    EXPECT_EQ(temp.read((user / "data/config.script").string()), "echo my own configuration\n");
    // The stale textures link must now lead to the present install; canonical would throw if it
    // still pointed nowhere.
    EXPECT_EQ(fs::canonical(user / "textures"), fs::canonical(data / "textures"));
    // Plain exists follows the link and would call one without a target absent, so the check would
    // pass with the link still there. symlink_status sees the link itself.
    EXPECT_FALSE(fs::exists(fs::symlink_status(user / "profiles/Old")));
    // HOME is set as well, but XDG_DATA_HOME takes precedence, so nothing may be created under
    // HOME.
    EXPECT_FALSE(fs::exists(temp.path() / "unused-home"));
}

// The inputs the fuzz targets (fuzz/) once found faults with, kept in
// tests/fixtures/fuzz/<target>/, are replayed here in the plain and the
// sanitized build: each must now be taken or refused with the program's own
// error. Every format also checks a shipped or hand-made input that must be
// taken, so that a feeder which refused everything could not pass.
#include "support/FuzzInputs.h"
#include "support/FuzzScriptInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace Korvo::Testing::Fuzz {

namespace {

std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The kept inputs of one target, sorted by name.
std::vector<std::filesystem::path> regressions(const std::string& target)
{
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder = std::filesystem::path(KORVO_FIXTURES_DIR) / "fuzz" / target;
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

using Feeder = std::function<Outcome(const std::string& bytes)>;

// Replays the kept inputs; each must end in Accepted or Rejected.
void replay(const std::string& target, const Feeder& feed)
{
    for (const std::filesystem::path& file : regressions(target)) {
        SCOPED_TRACE(file.string());
        const std::string bytes = readBytes(file);
        EXPECT_NO_THROW(feed(bytes));
    }
}

std::string shipped(const std::string& name)
{
    return readBytes(shippedGame() + name);
}

std::string handMade(const std::string& name)
{
    return readBytes(std::string(KORVO_FIXTURES_DIR) + "/../../fuzz/corpus/" + name);
}

class FuzzRegression : public ::testing::Test
{
protected:
    Scratch scratch;
};

TEST_F(FuzzRegression, JsonDocuments)
{
    const Feeder feed = [&](const std::string& bytes) { return jsonDocument(scratch, bytes); };
    EXPECT_EQ(feed(shipped("data/blocks.json")), Outcome::Accepted);
    EXPECT_EQ(feed("[1e-7, -1e-7, 2.0000001, 3e9, {\"a\": {}}]\n"), Outcome::Accepted);
    EXPECT_EQ(feed("[1, 2,]"), Outcome::Rejected);
    EXPECT_EQ(feed("-"), Outcome::Rejected);
    replay("json", feed);
}

TEST_F(FuzzRegression, TargaImages)
{
    const Feeder feed = [&](const std::string& bytes) { return targaImage(scratch, bytes); };
    EXPECT_EQ(feed(shipped("textures/elevator/000.tga")), Outcome::Accepted);
    // A header promising 65535 x 65535 pixels and nothing behind it.
    EXPECT_EQ(feed(std::string("\0\0\x0a\0\0\0\0\0\0\0\0\0\xff\xff\xff\xff\x18\x20", 18)), Outcome::Rejected);
    replay("tga", feed);
}

TEST_F(FuzzRegression, LevelFiles)
{
    const Feeder feed = [&](const std::string& bytes) { return levelFile(scratch, bytes); };
    EXPECT_EQ(feed(shipped("levels/arena.json")), Outcome::Accepted);
    EXPECT_EQ(feed("{\"width\": 2, \"height\": 1, \"blocks\": [0, 9999], \"elevators\": []}"),
              Outcome::Rejected);
    replay("level", feed);
}

TEST_F(FuzzRegression, PersonsFiles)
{
    const Feeder feed = [&](const std::string& bytes) { return personsFile(scratch, bytes); };
    EXPECT_EQ(feed(handMade("persons/two.json")), Outcome::Accepted);
    EXPECT_EQ(feed("{\"persons\": [{\"name\": \"\"}], \"playing\": []}"), Outcome::Rejected);
    // A playing list beyond the seats loads with what fits; a negative count is refused.
    EXPECT_EQ(feed(handMade("persons/more-players-than-seats.json")), Outcome::Accepted);
    EXPECT_EQ(feed(handMade("persons/negative-count.json")), Outcome::Rejected);
    replay("persons", feed);
}

TEST_F(FuzzRegression, ReplayFiles)
{
    const Feeder feed = [&](const std::string& bytes) { return replayFile(scratch, bytes); };
    const std::string seed =
        readBytes(std::string(KORVO_FIXTURES_DIR) + "/../../fuzz/corpus/replay/two-fighters.replay");
    EXPECT_EQ(feed(seed), Outcome::Accepted);
    EXPECT_EQ(feed(seed.substr(0, seed.size() - 1)), Outcome::Rejected);
    EXPECT_EQ(feed(""), Outcome::Rejected);
    replay("replay", feed);
}

TEST_F(FuzzRegression, SkinFiles)
{
    const Feeder feed = [&](const std::string& bytes) { return skinFile(scratch, bytes); };
    EXPECT_EQ(feed(shipped("profiles/Ada/skin.json")), Outcome::Accepted);
    replay("skin", feed);
}

TEST_F(FuzzRegression, SoundsFiles)
{
    WorkingDirectory here(scratch.path());
    Console console(Console::EXPAND_VARIABLES);
    Sound sound(4, console);
    const Feeder feed = [&](const std::string& bytes) { return soundsFile(scratch, sound, bytes); };
    EXPECT_EQ(feed(shipped("profiles/Ada/sounds.json")), Outcome::Accepted);
    replay("sounds", feed);
}

TEST_F(FuzzRegression, ConsoleLinesAndScripts)
{
    WorkingDirectory here(scratch.path());
    EXPECT_EQ(consoleLines(scratch, handMade("console-line/variables.txt")), Outcome::Accepted);
    EXPECT_EQ(consoleScript(scratch, handMade("console-script/nested.script")), Outcome::Accepted);
    EXPECT_EQ(consoleLines(scratch, "alias echo x"), Outcome::Rejected);
    replay("console-line", [&](const std::string& bytes) { return consoleLines(scratch, bytes); });
    replay("console-script", [&](const std::string& bytes) { return consoleScript(scratch, bytes); });
}

TEST_F(FuzzRegression, LuaScripts)
{
    ScriptRound round;
    EXPECT_EQ(round.play(handMade("lua/everything.lua")), Outcome::Accepted);
    EXPECT_EQ(round.play(shipped("profiles/Vilma/script.lua")), Outcome::Accepted);
    EXPECT_EQ(round.play("function roundStart() while true do end end"), Outcome::Rejected);
    replay("lua", [&](const std::string& bytes) { return round.play(bytes); });
}

} // namespace

} // namespace Korvo::Testing::Fuzz

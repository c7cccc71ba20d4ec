/*
 * Drives Console through its text and key events and checks the input line, cursor, history,
 * completion and scroll positions that result. The fixture's console has a "run" command that
 * stores its first argument in executed, which shows what a typed line really ran. Text enters at
 * the cursor and stays until RETURN submits it, so state carries over from one event to the next.
 * Table tests therefore build a fresh console for each case, while the other tests rely on that
 * carry-over.
 */
#include "console/Console.h"
#include "platform/Key.h"
#include "support/ConsoleLog.h"
#include "support/DrawingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::consoleLog;

namespace {

class ConsoleEditingTest : public ::testing::Test
{
protected:
    ConsoleEditingTest() : console(Console::EXPAND_VARIABLES)
    {
        console.registerCommand("run", [this](Console&, const Console::Arguments& args) {
            // Token 0 is the command name, and get throws past the last token, so the length is
            // checked first. A bare "run" is still recorded, as an empty string.
            executed.push_back(args.length() > 1 ? args.get(1) : "");
        });
        // Clearing comes last so that the banner a new console prints is not part of the log the
        // tests compare.
        console.clear();
    }

    void keys(const std::vector<int>& codes)
    {
        for (int code : codes) {
            console.keyEvent(code, 0);
        }
    }

    // The text goes in at the cursor, so the input line must be empty beforehand for exactly this
    // line to run. RETURN leaves it empty again for the next call.
    void enter(const std::string& line)
    {
        console.textInputEvent(line);
        console.keyEvent(Key::RETURN, 0);
    }

    std::string log() const { return consoleLog(console); }

    // Built before executed and destroyed after it, while its "run" command writes to executed
    // through this. The command may therefore run only during the life of the complete fixture.
    Console console;
    std::vector<std::string> executed;
};

} // namespace

TEST_F(ConsoleEditingTest, KeysEditTheLineAtTheCursor)
{
    struct Case
    {
        std::string name;
        std::string typed;
        std::vector<int> keys;
        std::string input;
        // Counted in characters from the start of the line: 0 is before the first character, and
        // the length of the line is behind the last.
        int cursor;
    };
    const std::vector<Case> cases = {
        {"typing appends", "abc", {}, "abc", 3},
        {"backspace removes before the cursor", "abc", {Key::LEFT, Key::BACKSPACE}, "ac", 1},
        {"backspace at the start does nothing", "abc", {Key::HOME, Key::BACKSPACE}, "abc", 0},
        {"delete removes at the cursor", "abc", {Key::HOME, Key::DELETE}, "bc", 0},
        {"delete at the end does nothing", "abc", {Key::DELETE}, "abc", 3},
        {"left stops at the start", "ab", {Key::LEFT, Key::LEFT, Key::LEFT}, "ab", 0},
        {"right stops at the end", "ab", {Key::HOME, Key::RIGHT, Key::RIGHT, Key::RIGHT}, "ab", 2},
        {"home and end", "abc", {Key::HOME, Key::END}, "abc", 3},
        {"other keys change nothing", "abc", {Key::F1, 'x', Key::ESCAPE}, "abc", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Console fresh(Console::EXPAND_VARIABLES);
        fresh.textInputEvent(c.typed);
        for (int key : c.keys) {
            fresh.keyEvent(key, 0);
        }
        EXPECT_EQ(fresh.getInput(), c.input);
        EXPECT_EQ(fresh.getCursor(), c.cursor);
    }
}

TEST_F(ConsoleEditingTest, TypingInsertsOrOverwritesAndSkipsWhatCannotBeShown)
{
    console.textInputEvent("ace");
    // Two steps left from 3 put the cursor at 1, between "a" and "c", so "b" lands there and the
    // cursor follows it to 2.
    keys({Key::LEFT, Key::LEFT});
    console.textInputEvent("b");
    EXPECT_EQ(console.getInput(), "abce");
    EXPECT_EQ(console.getCursor(), 2);

    keys({Key::INSERT});
    EXPECT_TRUE(console.isOverwrite());
    console.textInputEvent("XYZW"); // overwrites two, then appends at the end
    EXPECT_EQ(console.getInput(), "abXYZW");
    EXPECT_EQ(console.getCursor(), 6);
    keys({Key::INSERT});
    EXPECT_FALSE(console.isOverwrite());

    // Whole characters beyond ASCII are typed; controls, the C1 controls and
    // the bytes of broken sequences are not.
    console.textInputEvent(std::string("`\t\x01\x1f") + "caf\xc3\xa9" + "\xc2\x85\xc3\xe2\x82" + "\x7f");
    // The back quote is dropped along with the controls, but \x7f is kept. The cursor goes from 6
    // over the four characters of "café" and \x7f to 11, although the line is 12 bytes long.
    EXPECT_EQ(console.getInput(), "abXYZWcaf\xc3\xa9\x7f");
    EXPECT_EQ(console.getCursor(), 11);
}

// "Ærø😀": characters of two, one, two and four bytes; every key moves over or
// removes one whole character, never a byte of one.
TEST_F(ConsoleEditingTest, KeysAndTypingTakeWholeUtf8Characters)
{
    const std::string name = "\xc3\x86r\xc3\xb8\xf0\x9f\x98\x80";
    struct Case
    {
        std::string name;
        std::vector<int> keys;
        std::string typed; // after the keys
        // Switches the mode with INSERT before the other keys are pressed, so those keys only
        // place the cursor.
        bool overwrite;
        std::string input;
        int cursor;
    };
    // Overwriting swaps one character for one character, whatever their sizes. Typing the
    // four-byte character over "r" lengthens the line by three bytes, but the cursor moves only
    // from 1 to 2 and the "ø" behind it stays intact.
    const std::vector<Case> cases = {
        {"typed, the cursor counts characters", {}, "", false, name, 4},
        {"backspace takes the four-byte character", {Key::BACKSPACE}, "", false, "\xc3\x86r\xc3\xb8", 3},
        {"backspace twice", {Key::BACKSPACE, Key::BACKSPACE}, "", false, "\xc3\x86r", 2},
        {"delete at the start takes two bytes",
         {Key::HOME, Key::DELETE},
         "",
         false,
         "r\xc3\xb8\xf0\x9f\x98\x80",
         0},
        {"insert after the first character",
         {Key::HOME, Key::RIGHT},
         "\xc3\xa9",
         false,
         "\xc3\x86\xc3\xa9r\xc3\xb8\xf0\x9f\x98\x80",
         2},
        {"overwrite a two-byte character with one byte",
         {Key::HOME},
         "A",
         true,
         "Ar\xc3\xb8\xf0\x9f\x98\x80",
         1},
        {"overwrite one byte with four",
         {Key::HOME, Key::RIGHT},
         "\xf0\x9f\x98\x80",
         true,
         "\xc3\x86\xf0\x9f\x98\x80\xc3\xb8\xf0\x9f\x98\x80",
         2},
        {"end after left", {Key::LEFT, Key::LEFT, Key::END}, "", false, name, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Console fresh(Console::EXPAND_VARIABLES);
        fresh.textInputEvent(name);
        if (c.overwrite) {
            fresh.keyEvent(Key::INSERT, 0);
        }
        for (int key : c.keys) {
            fresh.keyEvent(key, 0);
        }
        // An empty string changes neither line nor cursor, so cases without typed text check the
        // keys alone.
        fresh.textInputEvent(c.typed);
        EXPECT_EQ(fresh.getInput(), c.input);
        EXPECT_EQ(fresh.getCursor(), c.cursor);
    }
}

TEST_F(ConsoleEditingTest, PagingScrollsBackWithoutGoingPastTheNewestLine)
{
    keys({Key::PAGE_DOWN});
    EXPECT_EQ(console.getScroll(), 0);
    // One press moves the scroll by one, and the length of the log does not limit it: the log is
    // empty here and the scroll still reaches 3.
    keys({Key::PAGE_UP, Key::PAGE_UP, Key::PAGE_UP});
    EXPECT_EQ(console.getScroll(), 3);
    keys({Key::PAGE_DOWN});
    EXPECT_EQ(console.getScroll(), 2);
}

TEST_F(ConsoleEditingTest, ReturnEchoesAndExecutesTheLine)
{
    // The line is echoed once, as typed and behind the "]" prompt, before its two commands run.
    enter("run first; run second");
    EXPECT_EQ(executed, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(log(), "]run first; run second\n");
    EXPECT_EQ(console.getInput(), "");
    EXPECT_EQ(console.getCursor(), 0);

    // Braces in a typed line are text, not placeholders.
    enter("{0}");
    // Console::exec throws for an unknown command, but RETURN catches that and logs the message
    // behind "Error: ", so a typing mistake does not escape from keyEvent.
    EXPECT_EQ(log(), "]run first; run second\n]{0}\nError: unknown command '{0}'\n");

    const std::string before = log();
    // RETURN on an empty line neither echoes a prompt nor runs anything.
    keys({Key::RETURN});
    EXPECT_EQ(log(), before);
    EXPECT_EQ(executed.size(), 2u);
}

TEST_F(ConsoleEditingTest, HistoryBrowsesEnteredLinesBackAndForth)
{
    keys({Key::UP});
    EXPECT_EQ(console.getInput(), "");

    // None of these names is registered, so each line fails, yet it still enters the history.
    enter("a");
    enter("b");
    enter("c");
    std::vector<std::string> seen;
    // The fourth UP stays on the oldest line, "a". DOWN then goes through "b" and "c" to an empty
    // line and stays there.
    for (int key : {Key::UP, Key::UP, Key::UP, Key::UP, Key::DOWN, Key::DOWN, Key::DOWN, Key::DOWN}) {
        console.keyEvent(key, 0);
        seen.push_back(console.getInput());
        // The recalled line gets the cursor at its end. Bytes and characters agree here because
        // the lines are ASCII.
        EXPECT_EQ(console.getCursor(), int(console.getInput().size()));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"c", "b", "a", "a", "b", "c", "", ""}));
}

TEST_F(ConsoleEditingTest, HistoryKeepsTheLastFifteenLines)
{
    for (int i = 1; i <= 20; ++i) {
        enter("line" + std::to_string(i));
    }
    // The first UP shows line20 and fourteen more reach line6, the oldest of the fifteen kept. The
    // last five presses change nothing and are not remembered, so a single DOWN gives line7.
    for (int i = 0; i < 20; ++i) {
        keys({Key::UP});
        if (i == 0) {
            EXPECT_EQ(console.getInput(), "line20");
        }
    }
    EXPECT_EQ(console.getInput(), "line6");
    keys({Key::DOWN});
    EXPECT_EQ(console.getInput(), "line7");
}

TEST_F(ConsoleEditingTest, TabCompletesCommandsVariablesAndAliases)
{
    int value = 0;
    bool flag = false;
    console.registerCommand("show_fps", [](Console&, const Console::Arguments&) {});
    console.registerCommand("shot_collision", [](Console&, const Console::Arguments&) {});
    console.registerVariable("shots", 0, Console::Variable::from(value));
    console.registerVariable("silent", 0, Console::Variable::from(flag));
    console.registerAlias("shortcut", "run x");
    console.clear();

    console.textInputEvent("sh");
    keys({Key::TAB});
    // Several matches are listed as commands, then variables, then aliases, with the two commands
    // in name order. The input grows to the longest start they share, "sho"; "silent" does not
    // match.
    EXPECT_EQ(log(), "Searching: \"sh\"\n"
                     "   shot_collision\n"
                     "   show_fps\n"
                     "   shots\n"
                     "   shortcut\n");
    EXPECT_EQ(console.getInput(), "sho");
    EXPECT_EQ(console.getCursor(), 3);

    // "show" now fits one name only, so it is completed with a space behind it, ready for an
    // argument: 8 characters plus 1 puts the cursor at 9.
    console.textInputEvent("w");
    keys({Key::TAB});
    EXPECT_EQ(console.getInput(), "show_fps ");
    EXPECT_EQ(console.getCursor(), 9);

    struct Case
    {
        std::string typed;
        std::string completed;
    };
    for (const Case& c :
         std::vector<Case>{{"sil", "silent "}, {"shor", "shortcut "}, {"xyz", "xyz"}, {"", ""}}) {
        Console fresh(Console::EXPAND_VARIABLES);
        fresh.registerVariable("silent", 0, Console::Variable::from(flag));
        fresh.registerAlias("shortcut", "run x");
        fresh.clear();
        fresh.textInputEvent(c.typed);
        fresh.keyEvent(Key::TAB, 0);
        EXPECT_EQ(fresh.getInput(), c.completed) << c.typed;
        // The list is printed only when there is a choice. One match completes silently, and no
        // match or an empty input leaves the line alone, rather than treating the empty text as
        // the start of all names.
        EXPECT_EQ(consoleLog(fresh), "") << c.typed;
    }
}

TEST_F(ConsoleEditingTest, CompletionKeepsTheCharactersTheNamesShareWhole)
{
    // "café" and "cafè" share the first byte of their last character.
    console.registerAlias("caf\xc3\xa9", "run a");
    // The names are equal for four bytes, "caf" and \xc3, and differ in \xa9 and \xa8. The shared
    // part is cut back to "caf", as a lone \xc3 would leave half a character in the line.
    console.registerAlias("caf\xc3\xa8", "run b");
    console.textInputEvent("c");
    keys({Key::TAB});
    EXPECT_EQ(console.getInput(), "caf");
    EXPECT_EQ(console.getCursor(), 3);
    console.textInputEvent("\xc3\xa8");
    keys({Key::TAB});
    EXPECT_EQ(console.getInput(), "caf\xc3\xa8 ");
    EXPECT_EQ(console.getCursor(), 5);
}

TEST_F(ConsoleEditingTest, InputWindowKeepsTheCursorInView)
{
    struct Case
    {
        std::string name;
        std::string typed;
        std::vector<int> keys;
        // Index of the first character shown. With the cursor at 15 behind fifteen characters, a
        // scroll of 7 leaves eight of them after the prompt and the cursor in the tenth cell. With
        // the cursor at 14, nine characters fill the row and the scroll is 15 - 9 = 6.
        int inputScroll;
    };
    // Ten cells: the prompt and nine characters.
    const std::vector<Case> cases = {
        {"cursor at the end of a short line", "abc", {Key::END}, 0},
        {"cursor at the end sits in the last cell", "abcdefghijklmno", {Key::END}, 7},
        {"a line that fits is shown whole", "abcdefghi", {Key::HOME}, 0},
        {"cursor moved before the window", "abcdefghijklmno", {Key::END, Key::HOME}, 0},
        {"cursor walking right pushes the window",
         "abcdefghijklmno",
         {Key::HOME, Key::RIGHT, Key::RIGHT, Key::RIGHT, Key::RIGHT, Key::RIGHT, Key::RIGHT, Key::RIGHT,
          Key::RIGHT, Key::RIGHT},
         1},
        {"no empty cells at the right end", "abcdefghijklmno", {Key::END, Key::LEFT}, 6},
    };
    Testing::DrawingFixture drawing;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Console fresh(Console::EXPAND_VARIABLES);
        fresh.setVisible(true);
        // The width takes effect when a visible console is rendered, so this must come before the
        // typing: 80 pixels at 8 per character give the ten cells that the expected scrolls
        // assume.
        fresh.render(80, 400, drawing.font, 0);
        ASSERT_EQ(fresh.getCharsPerLine(), 10);
        fresh.textInputEvent(c.typed);
        for (int key : c.keys) {
            fresh.keyEvent(key, 0);
        }
        EXPECT_EQ(fresh.getInputScroll(), c.inputScroll);
    }
}

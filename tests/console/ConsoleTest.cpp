/*
 * Checks Console without keys or screen: the log's ring buffer, splitting text into lines and
 * lines into tokens, variable expansion, the registries, and the execution of commands and
 * aliases. A text given to exec is split, each line is expanded if the flag is set, then tokenized
 * and looked up as a command or alias. Most execution tests read the outcome from the log, into
 * which the fixture's "say" command prints its arguments. Nested exec calls, prepended and
 * appended lines and the alias count all meet in one running console, so the later tests fix their
 * order and limits.
 */
#include "console/Console.h"
#include "base/Exception.h"
#include "support/ConsoleLog.h"
#include "support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Korvo::Console;
using Korvo::Testing::consoleLog;

namespace {

// A console with an empty log, so that the log holds only what a test caused.
class ConsoleTest : public ::testing::Test
{
protected:
    explicit ConsoleTest(std::uint32_t flags = Console::EXPAND_VARIABLES) : console(flags)
    {
        // The bar behind each argument makes token borders visible in the log: say "b c" prints b
        // c| while say b c prints b|c|. Without arguments only the newline is printed.
        console.registerCommand("say", [](Console& c, const Console::Arguments& args) {
            for (std::size_t i = 1; i < args.length(); ++i) {
                c.print(args.get(i) + "|");
            }
            c.print("\n");
        });
        // Removes the banner that the constructor of Console prints.
        console.clear();
    }

    std::string log() const { return consoleLog(console); }

    Console console;
};

// Copies the tokens into a plain vector, so that whole lists, including empty tokens, can be
// compared at once.
std::vector<std::string> tokens(const std::string& line)
{
    Console::Arguments args;
    Console::tokenizeLine(line, args);
    std::vector<std::string> result;
    for (std::size_t i = 0; i < args.length(); ++i) {
        result.push_back(args.get(i));
    }
    return result;
}

} // namespace

TEST(ConsoleLogTest, BannerIsFourLinesWithVersion)
{
    Console console(0);
    const std::string rule(26, '=');
    const std::string log = consoleLog(console);
    const std::string start = rule + "\n";
    const std::string end = "\nVersion 5.7\n" + rule + "\n";
    // Stops the test before the unsigned subtraction for credits could wrap round on a log that is
    // too short.
    ASSERT_GT(log.size(), start.size() + end.size());
    EXPECT_EQ(log.substr(0, start.size()), start);
    EXPECT_EQ(log.substr(log.size() - end.size()), end);
    const std::string credits = log.substr(start.size(), log.size() - start.size() - end.size());
    EXPECT_FALSE(credits.empty());
    // With no newline inside it, the middle part is a single line, which makes four with the
    // version and the two rules.
    EXPECT_EQ(credits.find('\n'), std::string::npos);
}

TEST(ConsoleLogTest, PrintKeepsPrintableTextAndExpandsTabs)
{
    struct Case
    {
        std::string printed;
        std::string logged;
    };
    // A tab becomes three spaces and other control characters vanish, but \x7f stays. An
    // incomplete UTF-8 byte such as the lone \xc3 is kept here, unlike in typed input, which drops
    // it.
    const std::vector<Case> cases = {
        {"plain text\n", "plain text\n"},
        {"a\tb", "a   b"},
        {"a\x01\x1f\r\x1b"
         "b",
         "ab"},
        {"\x7f~ ", "\x7f~ "},
        {"caf\xc3\xa9 \xc3\x86r\xc3\xb8 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xc3\x86r\xc3\xb8 \xf0\x9f\x98\x80"},
        {"broken \xc3 kept", "broken \xc3 kept"},
        {"", ""},
    };
    for (const Case& c : cases) {
        Console console(0);
        console.clear();
        console.print(c.printed);
        EXPECT_EQ(consoleLog(console), c.logged) << c.printed;
    }
}

TEST(ConsoleLogTest, PrintLineAddsNewlineAndClearEmptiesLog)
{
    Console console(0);
    console.printLine("one");
    console.print(std::string("two"));
    EXPECT_NE(consoleLog(console).find("one\ntwo"), std::string::npos);

    console.clear();
    // Starting values that differ from the expected ones prove that getText sets both of its
    // output arguments.
    std::size_t position = 99;
    bool full = true;
    const char* text = console.getText(position, full);
    EXPECT_EQ(position, 0u);
    EXPECT_FALSE(full);
    // An empty log is a buffer full of newlines, not of zero bytes, so its whole length can be
    // read as text.
    EXPECT_EQ(std::string(text, Console::BUFFER_SIZE), std::string(Console::BUFFER_SIZE, '\n'));
}

TEST(ConsoleLogTest, TabAtLastIndexWrapsToTheStart)
{
    Console console(0);
    console.clear();
    // Leaves one free cell, at the last index. The position is where the next character goes, and
    // full stays false until writing has passed the end.
    console.print(std::string(Console::BUFFER_SIZE - 1, 'x'));

    std::size_t position;
    bool full;
    console.getText(position, full);
    EXPECT_EQ(position, static_cast<std::size_t>(Console::BUFFER_SIZE - 1));
    EXPECT_FALSE(full);

    console.print("\t");
    // The three spaces of the tab go to the last index, 0 and 1, so the position becomes 2. Index
    // 2 still holds an "x", now the oldest character in the log.
    const char* text = console.getText(position, full);
    EXPECT_EQ(position, 2u);
    EXPECT_TRUE(full);
    EXPECT_EQ(text[Console::BUFFER_SIZE - 1], ' ');
    EXPECT_EQ(text[0], ' ');
    EXPECT_EQ(text[1], ' ');
    EXPECT_EQ(text[2], 'x');
}

TEST(ConsoleLogTest, WrappedLogKeepsTheNewestCharacters)
{
    Console console(0);
    std::string printed;
    // One print longer than three buffers must go round several times and still leave exactly the
    // last BUFFER_SIZE characters, even if the oldest line is cut.
    for (int i = 0; printed.size() < 3 * Console::BUFFER_SIZE + 17; ++i) {
        printed += "line " + std::to_string(i) + "\n";
    }
    console.print(printed);
    EXPECT_EQ(consoleLog(console), printed.substr(printed.size() - Console::BUFFER_SIZE));
}

TEST(ConsoleSplitTest, LinesTable)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> lines;
    };
    // Empty pieces between separators are dropped, but a piece of blanks is kept as a line. A
    // semicolon inside quotes does not split. In the case with the line break in quotes, the quote
    // is still open on the second line, so "b;c" stays together and only the semicolon after the
    // closing quote separates "d".
    const std::vector<Case> cases = {
        {"echo a; echo \"b;c\"", {"echo a", " echo \"b;c\""}},
        {"a\nb\r\nc", {"a", "b", "c"}},
        {";;a;;\n\n", {"a"}},
        // A line break ends a line even inside quotes, and the quote stays open.
        {"\"a\nb;c\" ;d", {"\"a", "b;c\" ", "d"}},
        {"   ", {"   "}},
        {"", {}},
        {"last", {"last"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        Console::splitCommandsIntoLines(c.text, lines);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(ConsoleTokenizeTest, TokensTable)
{
    struct Case
    {
        std::string line;
        std::vector<std::string> tokens;
    };
    // A quote is special only at the start of a token: "ab"cd gives two tokens, while ab"cd ef"
    // splits at the blank and keeps its quotes. Likewise // starts a comment only where a token
    // would start. Closed empty quotes give an empty token, a lone quote at the end gives none. A
    // tab is skipped before a token but kept inside one, and bytes above ASCII are ordinary
    // characters.
    const std::vector<Case> cases = {
        {" echo \"b;c\"", {"echo", "b;c"}},
        {"echo a // note", {"echo", "a"}},
        {"echo a//note", {"echo", "a//note"}},
        {"echo \"\"", {"echo", ""}},
        {"echo \"", {"echo"}},
        {"echo \"abc", {"echo", "abc"}},
        {"\"ab\"cd", {"ab", "cd"}},
        {"ab\"cd ef\"", {"ab\"cd", "ef\""}},
        {"a\tb", {"a\tb"}},
        {"\tab", {"ab"}},
        {"a \"\" b", {"a", "", "b"}},
        {"\"a b\"  c", {"a b", "c"}},
        {"   ", {}},
        {"// comment", {}},
        {"\xe9x a\xe9"
         "b",
         {"\xe9x", "a\xe9"
                   "b"}},
        {"skin \xc3\x86r\xc3\xb8 \"\xc5\xbdofie N\"", {"skin", "\xc3\x86r\xc3\xb8", "\xc5\xbdofie N"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tokens(c.line), c.tokens) << c.line;
    }
}

TEST_F(ConsoleTest, ExpansionTable)
{
    int x = 5;
    bool flag = true;
    console.registerVariable("x", 0, Console::Variable::from(x));
    console.registerVariable("flag", 0, Console::Variable::from(flag));
    struct Case
    {
        std::string line;
        std::string expanded;
    };
    // Text in quotes and unknown names stay as written, and expansion resumes after the closing
    // quote. An opening without its own brace also keeps the next reference from being expanded: a
    // ${x ${x} comes back unchanged.
    const std::vector<Case> cases = {
        {"echo ${x} \"${x}\" ${y} $x", "echo 5 \"${x}\" ${y} $x"},
        {"${x}${flag}", "5true"},
        {"a${x}b", "a5b"},
        {"${x}}", "5}"},
        {"$", "$"},
        {"a ${", "a ${"},
        {"${x", "${x"},
        {"a ${x ${x}", "a ${x ${x}"},
        {"${x ${x", "${x ${x"},
        {"${}", "${}"},
        {"\"${x}\" ${x}", "\"${x}\" 5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(console.expandLine(c.line), c.expanded) << c.line;
    }
}

TEST_F(ConsoleTest, ExecutedLinesAreExpandedOnlyWithTheFlag)
{
    int x = 5;
    console.registerVariable("x", 0, Console::Variable::from(x));
    console.exec("say ${x}");

    // Without the flag the same line reaches the command with ${x} as literal text, even though
    // the variable exists.
    Console plain(0);
    int y = 5;
    plain.registerVariable("x", 0, Console::Variable::from(y));
    plain.registerCommand("say",
                          [](Console& c, const Console::Arguments& args) { c.print(args.get(1) + "\n"); });
    plain.clear();
    plain.exec("say ${x}");

    EXPECT_EQ(log(), "5|\n");
    EXPECT_EQ(consoleLog(plain), "${x}\n");
}

TEST_F(ConsoleTest, UnknownBlankAndCommentLines)
{
    // Blanks, a comment and bare semicolons yield no command name, so they run nothing and must
    // not raise the unknown command error.
    console.exec("   ");
    console.exec("// say nothing");
    console.exec(";;");
    EXPECT_EQ(log(), "");
}

// A mistyped name must not pass for a setting that was made: it is an error,
// with the nearest name when one is a slip or two away.
TEST_F(ConsoleTest, UnknownNamesAreErrors)
{
    // Aliases are offered as suggestions too: "rounds1O" ends in a capital letter O instead of a
    // zero, one slip from this name.
    console.registerAlias("rounds10", "say 10");
    struct Case
    {
        const char* line;
        const char* message;
    };
    // Braces in a name must reach the message unchanged. Lookup respects case, so "Say" is
    // unknown, but "say" is suggested for it. "xy" gets no suggestion, although two edits would
    // turn it into "say".
    const Case cases[] = {
        {"nope a b", "unknown command 'nope'"},
        {"{0}", "unknown command '{0}'"},
        {"sayy it", "unknown command 'sayy' (did you mean 'say'?)"},
        {"rounds1O", "unknown command 'rounds1O' (did you mean 'rounds10'?)"},
        {"xy", "unknown command 'xy'"},
        {"Say", "unknown command 'Say' (did you mean 'say'?)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Korvo::Testing::messageOf<Korvo::ConsoleException>([&] { console.exec(c.line); }),
                  c.message)
            << c.line;
    }
    // The errors leave exec as exceptions, and exec itself writes nothing to the log.
    EXPECT_EQ(log(), "");
}

TEST_F(ConsoleTest, RegistriesStaySortedByName)
{
    console.registerCommand("b", [](Console&, const Console::Arguments&) {});
    console.registerCommand("B", [](Console&, const Console::Arguments&) {});
    console.registerCommand("a", [](Console&, const Console::Arguments&) {});
    console.registerAlias("zz", "x");
    console.registerAlias("yy", "x");
    std::vector<std::string> names;
    for (const auto& record : console.getCommands()) {
        names.push_back(record.name);
    }
    // The order is by character code, so capital "B" comes before "a". The "say" entry comes from
    // the fixture.
    EXPECT_EQ(names, (std::vector<std::string>{"B", "a", "b", "say"}));
    ASSERT_EQ(console.getAliases().size(), 2u);
    EXPECT_EQ(console.getAliases()[0].name, "yy");
    ASSERT_NE(console.findCommand("a"), nullptr);
    EXPECT_EQ(console.findCommand("a")->name, "a");
    EXPECT_EQ(console.findCommand("A"), nullptr);
}

TEST_F(ConsoleTest, RegistrationErrorsTable)
{
    int value = 0;
    console.registerVariable("var", 0, Console::Variable::from(value));
    console.registerAlias("al", "say");
    const Console::Command noop = [](Console&, const Console::Arguments&) {};

    struct Case
    {
        std::function<void()> registration;
        std::string message;
    };
    // The order of the checks shows where two faults meet: an empty name is reported before a null
    // command, and a name already taken before a null command as well.
    const std::vector<Case> cases = {
        {[&] { console.registerCommand("", noop); }, "Command registration : cannot register empty name"},
        {[&] { console.registerCommand("", Console::Command()); },
         "Command registration : cannot register empty name"},
        {[&] { console.registerCommand("say", Console::Command()); },
         "Command registration : name \"say\" is already registered"},
        {[&] { console.registerCommand("fresh", Console::Command()); },
         "Command registration : attempt to register \"fresh\" with null pointer"},
        {[&] { console.registerVariable("", 0, Console::Variable::from(value)); },
         "Variable registration : cannot register empty name"},
        {[&] { console.registerVariable("fresh", 0, nullptr); },
         "Variable registration : attempt to register \"fresh\" with null pointer"},
        {[&] { console.registerAlias("", "say"); }, "Alias registration : cannot register empty name"},
    };
    for (const Case& c : cases) {
        try {
            c.registration();
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const Korvo::ConsoleException& e) {
            EXPECT_EQ(e.getMessage(), c.message);
        }
    }
    // A refused registration must leave no entry behind, or a later lookup would find a command or
    // variable without a target.
    EXPECT_EQ(console.findCommand("fresh"), nullptr);
    EXPECT_EQ(console.findVar("fresh"), nullptr);
}

// Commands, aliases and variables share one name space, so none can hide another.
TEST_F(ConsoleTest, NameSpacesAreDisjoint)
{
    int value = 0;
    console.registerVariable("var", 0, Console::Variable::from(value));
    console.registerAlias("al", "say");
    const Console::Command noop = [](Console&, const Console::Arguments&) {};

    const std::vector<std::pair<std::string, std::string>> operations = {
        {"Command registration", "command"},
        {"Variable registration", "variable"},
        {"Alias registration", "alias"}};
    // Three taken names times three kinds of registration, less the alias redefinition, make eight
    // clashes.
    for (const std::string& taken : std::vector<std::string>{"say", "var", "al"}) {
        for (const auto& operation : operations) {
            if (taken == "al" && operation.second == "alias") {
                continue; // redefinition, not a clash
            }
            try {
                if (operation.second == "command") {
                    console.registerCommand(taken, noop);
                } else if (operation.second == "variable") {
                    console.registerVariable(taken, 0, Console::Variable::from(value));
                } else {
                    console.registerAlias(taken, "x");
                }
                ADD_FAILURE() << operation.second << " registered over " << taken;
            } catch (const Korvo::ConsoleException& e) {
                EXPECT_EQ(e.getMessage(),
                          operation.first + " : name \"" + taken + "\" is already registered");
            }
        }
    }
    // The refused attempts have neither added entries nor replaced the text of "al".
    EXPECT_EQ(console.getCommands().size(), 1u);
    EXPECT_EQ(console.getVariables().size(), 1u);
    ASSERT_EQ(console.getAliases().size(), 1u);
    EXPECT_EQ(console.getAliases()[0].command, "say");
}

TEST(ConsoleRegistrationInfoTest, SuccessfulRegistrationsAreAnnounced)
{
    Console console(Console::REGISTRATION_INFO);
    console.clear();
    int value = 1;
    console.registerCommand("cmd", [](Console&, const Console::Arguments&) {});
    console.registerVariable("var", 0, Console::Variable::from(value));
    console.registerAlias("al", "cmd a");
    // Registering an alias again replaces its text without a second announcement, which is why the
    // log below has four lines for five registrations.
    console.registerAlias("al", "cmd b");
    // Braces in the name and the text must be printed as they are and not be taken for
    // placeholders of the message.
    console.registerAlias("{1,", "{0}");
    EXPECT_EQ(consoleLog(console), "Command registration: \"cmd\" has been successful\n"
                                   "Variable registration: \"var\" has been successful\n"
                                   "Alias registration: \"al\" as \"cmd a\" has been successful\n"
                                   "Alias registration: \"{1,\" as \"{0}\" has been successful\n");
    EXPECT_EQ(console.findAlias("al")->command, "cmd b");
}

TEST_F(ConsoleTest, AliasRunsItsTextAndIgnoresFurtherTokens)
{
    console.registerAlias("two", "say a; say \"b c\"");
    // The alias text takes the place of its line and runs before the rest, so "after" is printed
    // last. The token "ignored" is not passed on to the alias commands.
    console.exec("two ignored; say after");
    EXPECT_EQ(log(), "a|\nb c|\nafter|\n");
}

TEST_F(ConsoleTest, FortiethAliasExecutionOverflows)
{
    console.registerAlias("x", "say x");
    std::string line;
    // Of the 45 alias calls the first 39 run, the 40th logs the overflow error, and the last five
    // are skipped without a message. "say end" still runs because it is a command, not an alias.
    for (int i = 0; i < 45; ++i) {
        line += "x;";
    }
    console.exec(line + "say end");

    std::string expected;
    for (int i = 0; i < 39; ++i) {
        expected += "x|\n";
    }
    expected += "Console error : Alias recursion overflow, remaining alias commands will be ignored\n";
    expected += "end|\n";
    EXPECT_EQ(log(), expected);
    // Skipped calls are counted as well, so the count goes on past the limit to 45.
    EXPECT_EQ(console.getAliasCount(), 45);
}

TEST_F(ConsoleTest, RecursiveAliasStopsAndEachOutsideLineGetsAFreshCount)
{
    const std::string overflow =
        "Console error : Alias recursion overflow, remaining alias commands will be ignored\n";
    console.registerAlias("loop", "say l; loop");
    console.exec("loop");
    // The alias prints "l" and calls itself 39 times. The 40th call is refused, which leaves no
    // line to run and ends the recursion with the count at 40.
    EXPECT_EQ(console.getAliasCount(), 40);
    // This call comes from outside, so counting starts afresh and the log gains the same 39 lines
    // and one error again.
    console.exec("loop");

    std::string once;
    for (int i = 0; i < 39; ++i) {
        once += "l|\n";
    }
    once += overflow;
    EXPECT_EQ(log(), once + once);
}

TEST_F(ConsoleTest, LinesRunFromARunningLineShareItsAliasCount)
{
    console.registerCommand("run", [](Console& c, const Console::Arguments& args) { c.exec(args.get(1)); });
    console.registerAlias("a", "say a");
    // The alias runs once directly and twice through the nested exec of "run". A count of 3 shows
    // that a nested exec does not reset it; otherwise a command could get round the recursion
    // limit.
    console.exec("a; run a; run a");
    EXPECT_EQ(console.getAliasCount(), 3);
    EXPECT_EQ(log(), "a|\na|\na|\n");
}

TEST_F(ConsoleTest, PrependedLinesRunNextAppendedLinesRunLast)
{
    console.registerCommand(
        "pre", [](Console& c, const Console::Arguments&) { c.prependCommands("say p1;say p2"); });
    console.registerCommand(
        "app", [](Console& c, const Console::Arguments&) { c.appendCommands("say a1\nsay a2"); });
    // "app" puts a1 and a2 behind "say rest", then "pre" puts p1 and p2 in front of it. Each pair
    // keeps its own order, and both semicolons and newlines split the added text.
    console.exec("app; pre; say rest");
    EXPECT_EQ(log(), "p1|\np2|\nrest|\na1|\na2|\n");
}

TEST_F(ConsoleTest, NestedLinesLeaveTheRunningCommandsTokensAlone)
{
    console.registerCommand("outer", [](Console& c, const Console::Arguments& args) {
        // Tokenizes another line while args is still in use. If both shared their storage, the
        // next print would show "say inner" instead of "outer token".
        c.exec("say inner");
        c.print(args.get(0) + " " + args.get(1) + "\n");
    });
    console.exec("outer token");
    EXPECT_EQ(log(), "inner|\nouter token\n");
}

TEST_F(ConsoleTest, CommandErrorsPropagateUnchanged)
{
    console.registerCommand(
        "fail", [](Console&, const Console::Arguments&) { KORVO_THROW(Korvo::GameException, "broken"); });
    try {
        console.exec("fail");
        FAIL() << "no error";
    } catch (const Korvo::GameException& e) {
        EXPECT_EQ(e.getMessage(), "broken");
    }
    // The exception ends exec at the failing line, but what ran before it stays done, so the log
    // keeps "ok|".
    EXPECT_THROW(console.exec("say ok; fail"), Korvo::GameException);
    EXPECT_EQ(log(), "ok|\n");
}

TEST_F(ConsoleTest, ArgumentBeyondTheLineIsAConsoleError)
{
    Console::Arguments args;
    // One token makes 0 the only valid index. Reading index 1 throws instead of returning an empty
    // string, so commands with optional arguments must check length() first.
    Console::tokenizeLine("one", args);
    EXPECT_THROW(args.get(1), Korvo::ConsoleException);
}

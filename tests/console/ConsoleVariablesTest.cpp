/*
 * Exercises console variables on two levels: directly through setValue and getValue, and through
 * command lines given to a Console. Each wrapper made by Variable::from refers to a local of the
 * test, so a set must show up in that local and a change to the local must show up in the text.
 * The later tests register such wrappers under a name, clear the console and compare what is
 * logged afterwards. Bad text is expected to raise a ConsoleException and leave the local as it
 * was.
 */
#include "base/Exception.h"
#include "console/Console.h"
#include "support/ConsoleLog.h"
#include "support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Korvo::Console;
using Korvo::Testing::consoleLog;

TEST(ConsoleVariablesTest, ConversionsTable)
{
    int i = 0;
    float f = 0;
    bool b = false;
    struct Case
    {
        std::unique_ptr<Console::Variable> variable;
        std::string set;
        std::string got;
        std::string type;
    };
    // Rows of one type share one local, and each row expects a value other than the one the row
    // before left, so a set that did nothing would fail.
    std::vector<Case> cases;
    cases.push_back({Console::Variable::from(i), "42", "42", "int"});
    cases.push_back({Console::Variable::from(i), "  -3\t", "-3", "int"});
    cases.push_back({Console::Variable::from(i), "+7", "7", "int"});
    // The lowest int has no positive counterpart, so reading the digits first and negating
    // afterwards would overflow.
    cases.push_back({Console::Variable::from(i), "-2147483648", "-2147483648", "int"});
    cases.push_back({Console::Variable::from(f), "1.5", "1.500000", "float"});
    // Exponents are read too: -2e1 is -2 times 10, shown with six decimals as -20.000000.
    cases.push_back({Console::Variable::from(f), " -2e1", "-20.000000", "float"});
    cases.push_back({Console::Variable::from(b), "true", "true", "bool"});
    cases.push_back({Console::Variable::from(b), "false", "false", "bool"});
    for (Case& c : cases) {
        c.variable->setValue(c.set);
        EXPECT_EQ(c.variable->getValue(), c.got) << c.set;
        EXPECT_EQ(c.variable->getTypeName(), c.type) << c.set;
    }
}

TEST(ConsoleVariablesTest, VariablesReferToTheProgramsValues)
{
    int i = 3;
    // A quarter is exact in binary, so the expected text does not depend on rounding.
    float f = 0.25f;
    bool b = true;
    auto vi = Console::Variable::from(i);
    auto vf = Console::Variable::from(f);
    auto vb = Console::Variable::from(b);
    EXPECT_EQ(vi->getValue(), "3");
    EXPECT_EQ(vf->getValue(), "0.250000");
    EXPECT_EQ(vb->getValue(), "true");

    vi->setValue("11");
    vf->setValue("503");
    vb->setValue("false");
    EXPECT_EQ(i, 11);
    EXPECT_FLOAT_EQ(f, 503.0f);
    EXPECT_FALSE(b);
    // Writing to the local behind the wrapper's back shows that getValue reads it afresh and keeps
    // no copy.
    i = -8;
    EXPECT_EQ(vi->getValue(), "-8");
}

// A value that is not wholly of the variable's type is refused in words and
// leaves the variable alone; a prefix that happens to read as a number is not
// taken for the whole.
TEST(ConsoleVariablesTest, UnreadableValuesAreRefusedInWords)
{
    int i = 1;
    float f = 1;
    bool b = true;
    struct Case
    {
        // A plain reference, so the wrappers made below must outlive the table that points at
        // them.
        Console::Variable& variable;
        const char* text;
        const char* message;
    };
    auto vi = Console::Variable::from(i);
    auto vf = Console::Variable::from(f);
    auto vb = Console::Variable::from(b);
    // The two range rows for int differ in size: 2147483648 is one past the largest int, while the
    // twenty-digit number does not fit 64 bits either. Booleans are matched exactly, so the
    // trailing space that numbers tolerate is refused here.
    const Case cases[] = {
        {*vi, "abc", "'abc' is not a whole number"},
        {*vi, "-3xyz", "'-3xyz' is not a whole number"},
        {*vi, "7.9", "'7.9' is not a whole number"},
        {*vi, "-", "'-' is not a whole number"},
        {*vi, "", "'' is not a whole number"},
        {*vi, "2147483648", "'2147483648' is out of range for a whole number"},
        {*vi, "-99999999999999999999", "'-99999999999999999999' is out of range for a whole number"},
        {*vf, "", "'' is not a number"},
        {*vf, "1.5x", "'1.5x' is not a number"},
        {*vf, "nan", "'nan' is not a number"},
        {*vf, "1e999", "'1e999' is out of range for a number"},
        {*vf, "-inf", "'-inf' is out of range for a number"},
        {*vb, "TRUE", "'TRUE' is neither true nor false"},
        {*vb, "1", "'1' is neither true nor false"},
        {*vb, "true ", "'true ' is neither true nor false"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Korvo::Testing::messageOf<Korvo::ConsoleException>([&] { c.variable.setValue(c.text); }),
                  c.message)
            << c.text;
    }
    // Storing a readable prefix would show here, for instance 7 from "7.9" or 1.5 from "1.5x".
    EXPECT_EQ(i, 1);
    EXPECT_FLOAT_EQ(f, 1.0f);
    EXPECT_TRUE(b);
}

TEST(ConsoleVariablesTest, PrintInfoShowsFlagsTypeNameAndValue)
{
    struct Case
    {
        std::uint32_t flags;
        std::string line;
    };
    const std::vector<Case> cases = {
        {0, "-- int \"volume\" with value 50\n"},
        {Console::ARCHIVE, "-a int \"volume\" with value 50\n"},
        {Console::READ_ONLY, "r- int \"volume\" with value 50\n"},
        {Console::READ_ONLY | Console::ARCHIVE, "ra int \"volume\" with value 50\n"},
    };
    for (const Case& c : cases) {
        // Declared before the console, so it is destroyed after the console that holds a variable
        // referring to it.
        int volume = 50;
        Console console(0);
        console.registerVariable("volume", c.flags, Console::Variable::from(volume));
        // Drops anything logged so far, which leaves the printInfo line alone in the comparison.
        console.clear();
        console.findVar("volume")->printInfo(console);
        EXPECT_EQ(consoleLog(console), c.line);
    }
}

TEST(ConsoleVariablesTest, VariableCommandShowsSetsOrRefuses)
{
    int speed = 5;
    float gravity = 9.5f;
    Console console(Console::EXPAND_VARIABLES);
    console.registerVariable("speed", 0, Console::Variable::from(speed));
    console.registerVariable("gravity", Console::READ_ONLY, Console::Variable::from(gravity));
    console.clear();

    // Five lines give three log entries: the bare name shows 5, the read-only set is refused and
    // the extra argument brings the usage text. The sets to 12 and 13 are silent, and the quoted
    // name reaches the same variable.
    console.exec("speed");
    console.exec("speed 12");
    console.exec("gravity 1");
    console.exec("speed 1 2");
    console.exec("\"speed\" 13");
    EXPECT_EQ(speed, 13);
    EXPECT_FLOAT_EQ(gravity, 9.5f);
    EXPECT_EQ(consoleLog(console), "-- int \"speed\" with value 5\n"
                                   "Variable \"gravity\" is read-only\n"
                                   "CONSTR0041|Variables : Usage variable_name [new_value]\n");
}

TEST(ConsoleVariablesTest, BadValueFromAConsoleLineNamesTheVariable)
{
    int speed = 5;
    Console console(0);
    console.registerVariable("speed", 0, Console::Variable::from(speed));
    // On the way through exec the message of setValue gains the variable's name and a colon in
    // front.
    EXPECT_EQ(Korvo::Testing::messageOf<Korvo::ConsoleException>([&] { console.exec("speed fast"); }),
              "speed: 'fast' is not a whole number");
    EXPECT_EQ(speed, 5);
}

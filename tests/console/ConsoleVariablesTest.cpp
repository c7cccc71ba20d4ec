#include "console/Console.h"
#include "support/ConsoleLog.h"

#include <gtest/gtest.h>

#include <stdexcept>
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
    std::vector<Case> cases;
    cases.push_back({Console::Variable::from(i), "42", "42", "int"});
    cases.push_back({Console::Variable::from(i), "  -3xyz", "-3", "int"});
    cases.push_back({Console::Variable::from(i), "+7.9", "7", "int"});
    cases.push_back({Console::Variable::from(f), "1.5", "1.500000", "float"});
    cases.push_back({Console::Variable::from(f), " -2e1", "-20.000000", "float"});
    cases.push_back({Console::Variable::from(b), "true", "true", "bool"});
    cases.push_back({Console::Variable::from(b), "TRUE", "false", "bool"});
    cases.push_back({Console::Variable::from(b), "true ", "false", "bool"});
    cases.push_back({Console::Variable::from(b), "1", "false", "bool"});
    for (Case& c : cases) {
        c.variable->setValue(c.set);
        EXPECT_EQ(c.variable->getValue(), c.got) << c.set;
        EXPECT_EQ(c.variable->getTypeName(), c.type) << c.set;
    }
}

TEST(ConsoleVariablesTest, VariablesReferToTheProgramsValues)
{
    int i = 3;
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
    vb->setValue("no");
    EXPECT_EQ(i, 11);
    EXPECT_FLOAT_EQ(f, 503.0f);
    EXPECT_FALSE(b);
    i = -8;
    EXPECT_EQ(vi->getValue(), "-8");
}

TEST(ConsoleVariablesTest, UnreadableNumbersRaiseStandardErrors)
{
    int i = 1;
    float f = 1;
    EXPECT_THROW(Console::Variable::from(i)->setValue("abc"), std::invalid_argument);
    EXPECT_THROW(Console::Variable::from(i)->setValue("99999999999"), std::out_of_range);
    EXPECT_THROW(Console::Variable::from(f)->setValue(""), std::invalid_argument);
    EXPECT_EQ(i, 1);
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
        int volume = 50;
        Console console(0);
        console.registerVariable("volume", c.flags, Console::Variable::from(volume));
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

TEST(ConsoleVariablesTest, BadValueFromAConsoleLineIsNotCaught)
{
    int speed = 5;
    Console console(0);
    console.registerVariable("speed", 0, Console::Variable::from(speed));
    EXPECT_THROW(console.exec("speed fast"), std::invalid_argument);
    EXPECT_EQ(speed, 5);
}

#include "base/DataFile.h"
#include "base/Exception.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace Korvo;

// The file is added to the message, and the error still tells the log where
// it was raised rather than where the file name was added.
TEST(DataFileTest, ErrorsNameTheFileAndKeepTheirPlace)
{
    int line = 0;
    try {
        DataFile::read("levels/a.json", [&] {
            line = __LINE__ + 1;
            KORVO_THROW(DataException, "Invalid level size 0 x 1");
        });
        FAIL() << "no error";
    } catch (const DataException& error) {
        EXPECT_EQ(error.getMessage(), "Invalid level size 0 x 1 (in file levels/a.json)");
        EXPECT_EQ(error.getFile(), __FILE__);
        EXPECT_EQ(error.getLine(), line);
    }
}

// A number the standard conversion refused is reported in words, never by
// the conversion's own name.
TEST(DataFileTest, RefusedNumbersAreReportedInWords)
{
    struct Case
    {
        void (*action)();
        const char* message;
    };
    const Case cases[] = {
        {[] { (void)std::stod("-"); }, "Invalid number (in file data/blocks.json)"},
        {[] { (void)std::stod("1e999"); }, "Number out of range (in file data/blocks.json)"},
    };
    for (const Case& c : cases) {
        try {
            DataFile::read("data/blocks.json", c.action);
            ADD_FAILURE() << "no error";
        } catch (const JsonException& error) {
            EXPECT_EQ(error.getMessage(), c.message);
        }
    }
}

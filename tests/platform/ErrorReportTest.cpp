#include "platform/ErrorReport.h"
#include "base/Exception.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

using Korvo::ErrorReport;

namespace {

template <typename T> std::string describeThrown(T value)
{
    try {
        throw value;
    } catch (...) {
        return ErrorReport::describe(std::current_exception());
    }
}

} // namespace

TEST(ErrorReportTest, TextForEachKindOfError)
{
    EXPECT_EQ(describeThrown(Korvo::Exception("f", 12, "m")), "m\nAt: f: 12");
    EXPECT_EQ(describeThrown(Korvo::GameException("source/Level.cpp", 7, "No starting positions")),
              "No starting positions\nAt: source/Level.cpp: 7");
    EXPECT_EQ(describeThrown(std::runtime_error("boom")), "boom");
    EXPECT_EQ(describeThrown(42), "Unexpected error");
    EXPECT_EQ(ErrorReport::describe(nullptr), "Unexpected error");
}

TEST(ErrorReportTest, ThrowMacroRecordsWhereItHappened)
{
    int line = 0;
    std::string text;
    try {
        line = __LINE__ + 1;
        KORVO_THROW(Korvo::ConsoleException, "bad line");
    } catch (...) {
        text = ErrorReport::describe(std::current_exception());
    }
    EXPECT_EQ(text, "bad line\nAt: " + std::string(__FILE__) + ": " + std::to_string(line));
}

TEST(ErrorReportTest, WriteFormatsTheReportLine)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::tmpfile(), &std::fclose);
    ASSERT_TRUE(stream);
    ErrorReport::write(stream.get(), "m\nAt: f: 12");
    std::rewind(stream.get());
    char buffer[64] = {};
    const std::size_t count = std::fread(buffer, 1, sizeof(buffer) - 1, stream.get());
    EXPECT_EQ(std::string(buffer, count), "Error occured: m\nAt: f: 12\n");
}

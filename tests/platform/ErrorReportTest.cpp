/*
 * Tests turning a caught exception into text: a short message for the player, a second text with
 * technical details, and the line written to a stream. Helpers throw a value and catch it again as
 * an exception_ptr, the form in which describe and details take it. A null pointer and a thrown
 * value that is no exception class are covered too.
 */
#include "platform/ErrorReport.h"
#include "base/Exception.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

using Korvo::ErrorReport;

namespace {

// Takes the value by copy and throws it under its own type, so even an int can be tried.
template <typename T> std::exception_ptr thrown(T value)
{
    try {
        throw value;
    } catch (...) {
        return std::current_exception();
    }
}

template <typename T> std::string describeThrown(T value)
{
    return ErrorReport::describe(thrown(value));
}

// Uses a real library error instead of a made-up one; to_string is never reached, because stoi
// throws on "x".
std::string stoiError()
{
    try {
        return std::to_string(std::stoi("x"));
    } catch (...) {
        return ErrorReport::describe(std::current_exception());
    }
}

} // namespace

// The player reads words: no source path, no name of the library's
// internals; those go to the error stream with the details.
TEST(ErrorReportTest, TextForEachKindOfError)
{
    EXPECT_EQ(describeThrown(Korvo::Exception("f", 12, "m")), "m");
    EXPECT_EQ(describeThrown(Korvo::GameException("source/Level.cpp", 7, "No starting positions")),
              "No starting positions");
    EXPECT_EQ(stoiError(), "Unexpected internal error");
    EXPECT_EQ(describeThrown(std::out_of_range("vector::_M_range_check: __n (which is 5)")),
              "Unexpected internal error");
    EXPECT_EQ(describeThrown(std::bad_alloc()), "Not enough memory");
    // The text is built from the error code and the path; the words "cannot copy" do not reach the
    // player.
    EXPECT_EQ(
        describeThrown(std::filesystem::filesystem_error("cannot copy", "game/data/persons.json",
                                                         std::make_error_code(std::errc::permission_denied))),
        "Permission denied: game/data/persons.json");
    EXPECT_EQ(describeThrown(std::system_error(std::make_error_code(std::errc::no_space_on_device))),
              "No space left on device");
    EXPECT_EQ(describeThrown(42), "Unexpected error");
    EXPECT_EQ(ErrorReport::describe(nullptr), "Unexpected error");

    // File and line, left out of the message above, appear here; an exception without them gives
    // its what() text instead.
    EXPECT_EQ(ErrorReport::details(thrown(Korvo::Exception("f", 12, "m"))), "At: f: 12");
    EXPECT_EQ(ErrorReport::details(thrown(std::out_of_range("vector::_M_range_check"))),
              "Details: vector::_M_range_check");
    EXPECT_EQ(ErrorReport::details(thrown(42)), "");
    EXPECT_EQ(ErrorReport::details(nullptr), "");
}

TEST(ErrorReportTest, ThrowMacroRecordsWhereItHappened)
{
    int line = 0;
    std::string text;
    try {
        // The macro has to stay on the line directly after this one, since the expected number is
        // counted from here.
        line = __LINE__ + 1;
        KORVO_THROW(Korvo::ConsoleException, "bad line");
    } catch (...) {
        text = ErrorReport::details(std::current_exception());
    }
    EXPECT_EQ(text, "At: " + std::string(__FILE__) + ": " + std::to_string(line));
}

TEST(ErrorReportTest, WriteFormatsTheReportLine)
{
    // The unique_ptr closes the stream on every way out, and it does not call fclose if tmpfile
    // returned null.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::tmpfile(), &std::fclose);
    ASSERT_TRUE(stream);
    ErrorReport::write(stream.get(), "m\nAt: f: 12");
    // Going from writing to reading on one stream needs a repositioning in between, and the text
    // starts at the beginning.
    std::rewind(stream.get());
    char buffer[64] = {};
    const std::size_t count = std::fread(buffer, 1, sizeof(buffer) - 1, stream.get());
    // write adds the words in front and the final line break; the break inside the text is kept as
    // it is.
    EXPECT_EQ(std::string(buffer, count), "Error occurred: m\nAt: f: 12\n");
}

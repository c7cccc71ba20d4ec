/*
 * Checks placeholder filling, clipping of long values and the place recorded by the throw macro.
 * Values enter a Format one after another, the first filling {0}, the next {1}, and converting it
 * to a string gives the result. The cases pin down what happens when values contain placeholders
 * themselves, or when a width is malformed.
 */
#include "base/Format.h"
#include "base/Exception.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using Korvo::Format;

namespace {

struct FormatCase
{
    const char* text;
    std::vector<std::string> values;
    const char* expected;
};

// Streams the values in order, so their index in the list is their placeholder number, then lets
// the return type convert the Format.
std::string feed(const FormatCase& c)
{
    Format format(c.text);
    for (const auto& v : c.values) {
        format << v;
    }
    return format;
}

} // namespace

TEST(FormatTest, PlaceholderFormsTable)
{
    // A width pads on the left and a negative one on the right: "42" in 5 gets three fill
    // characters. A fill that is not a single character falls back to spaces, and longer values
    // are not cut. "{10}" is a number of its own, not "{1}" followed by a zero.
    const std::vector<FormatCase> cases = {
        {"{0} and {0}", {"x"}, "x and x"},
        {"{1}-{0}", {"a", "b"}, "b-a"},
        {"{0} {1}", {"a"}, "a {1}"},
        {"no placeholders", {"a", "b"}, "no placeholders"},
        {"{0,5}", {"42"}, "   42"},
        {"{0,-5}", {"42"}, "42   "},
        {"{0,5|0}", {"42"}, "00042"},
        {"{0,2}", {"hello"}, "hello"},
        {"{0,5|ab}", {"x"}, "    x"},
        {"{0,0}", {"x"}, "x"},
        {"{0, 3}", {"x"}, "  x"},
        {"{0,5|ab}", {"x"}, "    x"},
        {"a {0} b {0,3}", {"x"}, "a x b   x"},
        {"{10}{1}", {"a", "b"}, "{10}b"},
        // Text brought in by an earlier value is searched by later ones.
        {"{0}", {"{1}", "x"}, "x"},
        // A value holding its own placeholder is inserted once, never again.
        {"{0}", {"{0}"}, "{0}"},
        {"{0} {0,4}", {"{0}"}, "{0}  {0}"},
        {"{0,3}{0}", {"{0,3}"}, "{0,3}{0,3}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(feed(c), c.expected) << "text: " << c.text;
    }
}

TEST(FormatTest, ConvertsNumbersLikePrintf)
{
    EXPECT_EQ(std::string(Format("{0} {1} {2} {3}")
                          << -3 << std::uint64_t(18446744073709551615ull) << 1.5f << 503.0),
              "-3 18446744073709551615 1.500000 503.000000");
    EXPECT_EQ(std::string(Format("{0,5}") << 42), "   42");
    const char* cString = "plain";
    EXPECT_EQ(std::string(Format("[{0}]") << cString), "[plain]");
}

TEST(FormatTest, UnclosedAlignedPlaceholderThrows)
{
    for (const char* text : {"size {0,4", "size {0,"}) {
        try {
            std::string result = Format(text) << 1;
            FAIL() << "no exception for " << text;
        } catch (const Korvo::FormatException& e) {
            EXPECT_EQ(e.getMessage(), std::string("Unclosed parameter placeholder in: ") + text);
        }
    }
}

TEST(FormatTest, MalformedWidthRaisesStandardErrors)
{
    EXPECT_THROW(Format("{0,x}") << 1, std::invalid_argument);
    // The width is well formed here but too large for a 32-bit int, so the error differs from that
    // of "x".
    EXPECT_THROW(Format("{0,99999999999}") << 1, std::out_of_range);
}

// A message quotes a value from outside by a short prefix, however long the
// value is, and never cuts a character of several bytes in two.
TEST(FormatTest, ClipQuotesAShortPrefixOfLongValues)
{
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::string forty(40, 'a');
    // The limit counts characters, not bytes: of these 45 two-byte characters 40 are kept, which
    // is 80 bytes.
    const std::string umlauts = [] {
        std::string text;
        for (int i = 0; i < 45; ++i) {
            text += "\xC3\xA4";
        }
        return text;
    }();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"ff8000", "ff8000"},
        {forty, forty},
        {forty + "b", forty + ellipsis},
        {std::string(10 * 1024 * 1024, 'f'), std::string(40, 'f') + ellipsis},
        {umlauts, umlauts.substr(0, 80) + ellipsis},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Format::clip(value), expected) << value.substr(0, 50);
    }
    EXPECT_EQ(Format::clip("abcdef", 3), "abc" + ellipsis);
}

TEST(ExceptionTest, ThrowMacroRecordsFileAndLine)
{
    int line = 0;
    try {
        // Must stay directly above the throw, or the expected line no longer matches.
        line = __LINE__ + 1;
        KORVO_THROW(Korvo::DataException, Format("bad {0}") << "data");
    } catch (const Korvo::Exception& e) {
        EXPECT_EQ(e.getMessage(), "bad data");
        EXPECT_EQ(e.getLine(), line);
        EXPECT_NE(e.getFile().find("FormatTest.cpp"), std::string::npos);
    }
    EXPECT_NE(line, 0);
}

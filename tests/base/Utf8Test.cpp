/*
 * Checks that counting, cutting, decoding and encoding UTF-8 agree on what one character is, for
 * broken input too.
 */
#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace Korvo;

TEST(Utf8Test, CountsAndCutsCharactersNeverSplittingOne)
{
    struct Case
    {
        std::string text;
        std::size_t length;
        std::string firstTwo;
    };
    // The third text has characters of 2, 3 and 4 bytes, so its first two take 5 bytes. In broken
    // sequences each byte counts singly: "a" and two stray bytes make 3.
    const Case cases[] = {
        {"", 0, ""},
        {"abc", 3, "ab"},
        {"\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80", 3, "\xC3\xBC\xE2\x82\xAC"},
        // A broken byte counts as a character of its own.
        {"\xFF"
         "a",
         2,
         "\xFF"
         "a"},
        // A sequence cut short by the end, an overlong form, a surrogate.
        {"a\xE2\x82", 3, "a\xE2"},
        {"\xC0\xAF", 2, "\xC0\xAF"},
        {"\xED\xA0\x80", 3, "\xED\xA0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf8::length(c.text), c.length);
        EXPECT_EQ(Utf8::prefix(c.text, 2), c.firstTwo);
        EXPECT_EQ(Utf8::decode(c.text).size(), c.length);
    }
}

TEST(Utf8Test, DecodesAndEncodesBackWithMarksForBrokenBytes)
{
    // The lone byte 0x80 decodes to the replacement mark. Encoding the surrogate 0xD800 writes the
    // same mark, as EF BF BD.
    const std::u32string expected = {U'a', 0xFC, 0x20AC, 0x1F600, Utf8::REPLACEMENT, U'z'};
    const std::vector<char32_t> decoded = Utf8::decode("a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80\x80z");
    EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), expected);
    std::string encoded;
    for (char32_t c :
         {char32_t(U'a'), char32_t(0xFC), char32_t(0x20AC), char32_t(0x1F600), char32_t(0xD800)}) {
        Utf8::append(encoded, c);
    }
    EXPECT_EQ(encoded, "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

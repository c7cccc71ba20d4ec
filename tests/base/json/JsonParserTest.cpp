/*
 * Checks the JSON parser through real files: which documents it accepts, which exception and
 * message each fault raises, how deep values may nest and how reading behaves at chunk borders.
 * Accepted documents are written back in compact form and compared as text. Three kinds of failure
 * are kept apart: syntax faults are JsonException, a file that ends too early is IoException, and
 * numbers that cannot be converted let the standard exceptions through.
 */
#include "base/json/JsonParser.h"
#include "base/Exception.h"
#include "base/json/JsonWriter.h"
#include "support/ErrorMessage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Korvo;
using Korvo::Json::Parser;
using Korvo::Json::Value;
using Korvo::Json::Writer;
using Korvo::Testing::messageOf;
using Korvo::Testing::TempDir;

namespace {

class JsonParserTest : public ::testing::Test
{
protected:
    // Writes the text to one file that the next call replaces, since the parser takes a path and
    // not a string.
    Value parseText(const std::string& document) { return Parser().parse(temp.write("doc.json", document)); }

    // The compact writer form is a precise picture of what was parsed.
    std::string reparsed(const std::string& document)
    {
        return Writer(false).writeToString(parseText(document));
    }

    TempDir temp;
};

// Repeats open and close the same number of times around the core. The core may stay empty for
// arrays, but an object member needs a value there.
std::string nested(int depth, const std::string& open, const std::string& close, const std::string& core = "")
{
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    text += core;
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text + "\n";
}

} // namespace

TEST_F(JsonParserTest, DocumentsParse)
{
    // Parsing stops after the first complete value, which is why trailing garbage is accepted. A
    // number is first collected and then converted as far as it is valid, so "1-2" gives 1; "E" is
    // not collected, unlike "e". Members keep their order in the file, and a repeated name takes
    // the later value. Whole numbers are written back without decimals, so 1e5 gives 100000.
    const std::pair<const char*, const char*> cases[] = {
        {"1\n", "1"},
        {"  \t\r\n-2.5 ", "-2.500000"},
        {".5\n", "0.500000"},
        {"1e5\n", "100000"},
        {"1e-2\n", "0.010000"},
        {"1E5", "1"},   // stops at E; nothing after the first value is read
        {"1-2\n", "1"}, // longest valid leading part of the collected text
        {"1.2.3\n", "1.200000"},
        {"true", "true"},
        {"false", "false"},
        {"null", "null"},
        {"\"a\\nb\"", "\"a\\nb\""},           // a backslash is an ordinary byte
        {"\"two\nlines\"", "\"two\nlines\""}, // so is a line feed
        {"\"\xc3\xa9t\xc3\xa9\"", "\"\xc3\xa9t\xc3\xa9\""},
        {"\"\"", "\"\""},
        {"[]", "[]"},
        {"[ \n\t]", "[]"},
        {"{}", "{}"},
        {"{ \r\n }", "{}"},
        {"[1,[2,{\"k\":\"v\"}] , null ,true]", "[1,[2,{\"k\": \"v\"}],null,true]"},
        {"{ \"b\" : 1 , \"a\":[ ] }", "{\"b\": 1,\"a\": []}"},
        {"{\"a\": 1, \"a\": {\"x\": false}}", "{\"a\": {\"x\": false}}"},
        {"{\"\": 0}", "{\"\": 0}"},
        {"[1] trailing {{{ garbage", "[1]"},
        {"{\"a\": 1}}", "{\"a\": 1}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reparsed(c.first), c.second) << c.first;
    }
}

TEST_F(JsonParserTest, SyntaxErrors)
{
    // The message quotes the single byte at which parsing stopped, so a two-byte character shows
    // only its first byte. In "[1E5]" the number ends before the E, and it is the array that
    // complains. A comma commits the parser to another item or name, so a closing bracket after it
    // is refused.
    const std::pair<const char*, const char*> cases[] = {
        {"x", "Invalid value type found, starting with: x"},
        {"+1", "Invalid value type found, starting with: +"},
        {"E5", "Invalid value type found, starting with: E"},
        {"\xc3\xa9", "Invalid value type found, starting with: \xc3"},
        {"[1,]", "Invalid value type found, starting with: ]"},
        {"[,1]", "Invalid value type found, starting with: ,"},
        {"[1 2]", "Expect next item or end of array, got: 2"},
        {"[1E5]", "Expect next item or end of array, got: E"},
        {"[1:2]", "Expect next item or end of array, got: :"},
        {"{\"a\" 1}", "Parsing error - expected: :, got: 1"},
        {"{a: 1}", "Parsing error - expected: \", got: a"},
        {"{\"a\": 1,}", "Parsing error - expected: \", got: }"},
        {"{\"a\": 1;}", "Expected next property or end of object, got: ;"},
        {"{\"a\": 1 \"b\": 2}", "Expected next property or end of object, got: \""},
        {"tru ", "Parsing error - expected: e, got:  "},
        {"trUe", "Parsing error - expected: u, got: U"},
        {"fals3", "Parsing error - expected: e, got: 3"},
        {"nil", "Parsing error - expected: u, got: i"},
        {"nul1", "Parsing error - expected: l, got: 1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(messageOf<JsonException>([&] { parseText(c.first); }), c.second) << c.first;
    }
}

TEST_F(JsonParserTest, EndOfFileInsideADocumentIsTheFileError)
{
    // A lone number needs one more byte to know it has ended.
    for (const char* document :
         {"", " \n ", "1", "-", "[1, 2", "[", "{\"a\"", "{\"a\": ", "\"open", "tr", "fals"}) {
        // Broken off text is reported by the file and not as a syntax fault, even inside a word
        // such as "tr".
        EXPECT_EQ(messageOf<IoException>([&] { parseText(document); }), "Insufficient data in input stream")
            << document;
    }
}

TEST_F(JsonParserTest, NumbersThatStodRejectRaiseItsErrors)
{
    // These texts are collected as numbers but hold no digit that could be converted, so the
    // conversion itself refuses them. The parser passes its exception on unchanged.
    for (const char* document : {"-\n", ".\n", "-.e\n", "-e5\n", "[-]"}) {
        try {
            parseText(document);
            ADD_FAILURE() << "parsed " << document;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "stod") << document;
        }
    }
    // Well-formed numbers beyond the range of a double, which is a different exception from the
    // one for text without digits.
    for (const char* document : {"1e999\n", "-1e400\n"}) {
        try {
            parseText(document);
            ADD_FAILURE() << "parsed " << document;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "stod") << document;
        }
    }
}

TEST_F(JsonParserTest, NestingIsLimitedTo512Levels)
{
    const std::string tooDeep = "Nesting too deep - more than 512 levels of arrays and objects";
    // The limit itself is still allowed: 512 opening and 512 closing brackets come back as 1024
    // bytes.
    EXPECT_EQ(reparsed(nested(512, "[", "]")).size(), 2u * 512);
    EXPECT_EQ(messageOf<JsonException>([&] { parseText(nested(513, "[", "]")); }), tooDeep);

    EXPECT_NO_THROW(parseText(nested(512, "{\"a\":", "}", "0")));
    EXPECT_EQ(messageOf<JsonException>([&] { parseText(nested(513, "{\"a\":", "}", "0")); }), tooDeep);
    // Arrays and objects share one count: 300 pairs make 600 levels, although neither kind alone
    // passes 512.
    EXPECT_EQ(messageOf<JsonException>([&] { parseText(nested(300, "[{\"k\": ", "}]", "0")); }), tooDeep);

    // A hostile file far deeper than the stack could take fails just the same.
    EXPECT_EQ(messageOf<JsonException>([&] { parseText(std::string(1000000, '[')); }), tooDeep);
}

TEST_F(JsonParserTest, ValuesAcrossReadChunkBoundaries)
{
    // The file is read in chunks of 64 KiB; put-backs and the end of the file
    // must behave the same wherever a chunk ends.
    for (std::size_t pad = 65530; pad <= 65540; ++pad) {
        // The padding moves the tokens across the border at byte 65536. With 65534 spaces after
        // the bracket, "1" is the last byte of the first chunk and "2" the first of the next.
        const std::string padding(pad, ' ');
        EXPECT_EQ(reparsed("[" + padding + "12,\"ab\"" + padding + "]"), "[12,\"ab\"]") << pad;
        // Without a byte after it the number is still unfinished, also where the file ends exactly
        // with a chunk, as it does for a padding of 65534.
        EXPECT_EQ(messageOf<IoException>([&] { parseText(padding + "12"); }),
                  "Insufficient data in input stream")
            << pad;
        EXPECT_EQ(reparsed(padding + "12 "), "12") << pad;
    }
}

TEST_F(JsonParserTest, MissingFile)
{
    EXPECT_EQ(messageOf<IoException>([&] { Parser().parse(temp.file("absent.json")); }),
              "Unable to open file: " + temp.file("absent.json"));
}

TEST(JsonParserFixtureTest, DataFiles)
{
    // The folder comes from a macro that must be a string literal, as it is joined with the next
    // literal at compile time.
    const std::string dir = KORVO_FIXTURES_DIR "/json/";
    const Value level = Parser().parse(dir + "level-small.json");
    EXPECT_EQ(level.get("width").asInt(), 3);
    EXPECT_EQ(level.get("blocks").getLength(), 6u);
    // Arrays are read by an index from 0 and objects by name, through the same get.
    EXPECT_EQ(level.get("blocks").get(4).asInt(), 4);
    EXPECT_EQ(level.get("background").asString(), "sky.tga");
    const Value point = level.get("elevators").get(0).get("controlPoints").get(0);
    EXPECT_EQ(point.get("wait").asInt(), 500);
    EXPECT_TRUE(level.get("elevators").get(0).get("circular").asBoolean());

    // The cut-off file and the one with an extra comma fail with different exception types: in the
    // second, the comma makes the parser expect the quote of another name.
    EXPECT_EQ(messageOf<IoException>([&] { Parser().parse(dir + "level-truncated.json"); }),
              "Insufficient data in input stream");
    EXPECT_EQ(messageOf<JsonException>([&] { Parser().parse(dir + "persons-trailing-comma.json"); }),
              "Parsing error - expected: \", got: }");
}

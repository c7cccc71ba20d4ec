/*
 * Checks the text that Json::Writer produces, the values it refuses and how writeToFile treats its
 * target. A sample document built in code is also spelled out in two constants, one for each
 * layout, and the file tests compare the bytes on disk with the same constants. Round trips go
 * through Json::Parser and compare the document written again with the first text. The tests of
 * failed writes check the message and also the folder, because the old content must survive and no
 * temporary may stay behind.
 */
#include "base/json/JsonWriter.h"
#include "base/Exception.h"
#include "base/File.h"
#include "base/json/JsonParser.h"
#include "support/ErrorMessage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Json::Parser;
using Korvo::Json::Value;
using Korvo::Json::Writer;
using Korvo::Testing::messageOf;
using Korvo::Testing::TempDir;

namespace {

// The folder itself, with the trailing slash the game's folder paths carry.
std::string folderOf(const TempDir& temp)
{
    return temp.path().string() + "/";
}

// Mixes whole and fractional numbers, empty containers, a boolean, a null and a string. Properties
// are written in the order they are set here, so a change must be repeated in both SAMPLE
// constants.
Value sampleDocument()
{
    Value list = Value::makeArray();
    list.add(Value::makeNumber(1))
        .add(Value::makeNumber(2.5))
        .add(Value::makeArray())
        .add(Value::makeObject());
    Value inner = Value::makeObject();
    inner.set("t", Value::makeBoolean(true)).set("n", Value::makeNull());
    Value root = Value::makeObject();
    root.set("name", Value::makeString("a\\nb")).set("list", list).set("nested", inner);
    return root;
}

// Each level indents by two spaces, an empty container still closes on a line of its own, and no
// line break follows the last brace.
const char* const SAMPLE_PRETTY = "{\n"
                                  "  \"name\": \"a\\nb\",\n"
                                  "  \"list\": [\n"
                                  "    1,\n"
                                  "    2.500000,\n"
                                  "    [\n"
                                  "    ],\n"
                                  "    {\n"
                                  "    }\n"
                                  "  ],\n"
                                  "  \"nested\": {\n"
                                  "    \"t\": true,\n"
                                  "    \"n\": null\n"
                                  "  }\n"
                                  "}";

// The compact form drops line breaks and indentation but keeps the space after each colon.
const char* const SAMPLE_COMPACT =
    "{\"name\": \"a\\nb\",\"list\": [1,2.500000,[],{}],\"nested\": {\"t\": true,\"n\": null}}";

// The depth counts the outermost array, so 1 gives a single empty array and 513 gives one with 512
// more inside.
Value nestedArrays(int depth)
{
    Value root = Value::makeArray();
    Value current = root;
    for (int i = 1; i < depth; ++i) {
        Value next = Value::makeArray();
        current.add(next);
        current = next;
    }
    return root;
}

// Callers compare the whole list, so a leftover temporary would show up as an extra name.
std::vector<std::string> folderContents(const TempDir& temp)
{
    return File::listDirectory(folderOf(temp), "");
}

} // namespace

TEST(JsonWriterTest, PrettyAndCompactLayout)
{
    EXPECT_EQ(Writer(true).writeToString(sampleDocument()), SAMPLE_PRETTY);
    EXPECT_EQ(Writer(false).writeToString(sampleDocument()), SAMPLE_COMPACT);
    EXPECT_EQ(Writer(true).writeToString(Value::makeArray()), "[\n]");
    EXPECT_EQ(Writer(true).writeToString(Value::makeObject()), "{\n}");
    EXPECT_EQ(Writer(true).writeToString(Value::makeString("x")), "\"x\"");
}

TEST(JsonWriterTest, Numbers)
{
    // Whole numbers are written without a decimal point and others with six decimals, so 1e-7
    // comes out as 0.000000 and loses its value. Negative zero loses its sign.
    const std::pair<double, const char*> cases[] = {
        {3.0, "3"},
        {-0.0, "0"},
        {-7.0, "-7"},
        {0.5, "0.500000"},
        {-2.9, "-2.900000"},
        {123456.789, "123456.789000"},
        {1e-7, "0.000000"},
        {2147483647.0, "2147483647"},
        {-2147483648.0, "-2147483648"},
        // Whole numbers beyond the int range stay exact instead of wrapping.
        {1e10, "10000000000"},
        {-4294967296.0, "-4294967296"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Writer(false).writeToString(Value::makeNumber(c.first)), c.second) << c.first;
    }
    EXPECT_EQ(Writer(false).writeToString(Value::makeNumber(-12)), "-12");
}

TEST(JsonWriterTest, WhatCouldNotBeReadBackIsRefused)
{
    Value quoted = Value::makeObject();
    quoted.set("name", Value::makeString("say \"hi\""));
    Value quotedName = Value::makeObject();
    quotedName.set("a\"b", Value::makeNull());
    Value selfContaining = Value::makeArray();
    // Copies share the underlying array, so this makes the array its own element. Writing it would
    // never end without the limit on nesting.
    selfContaining.add(selfContaining);
    const std::string tooDeep = "Nesting too deep - more than 512 levels of arrays and objects";

    // 513 levels is the smallest depth refused. The messages quote the offending text or number,
    // and a property name is checked for quotes just as a string value is.
    const std::pair<Value, std::string> cases[] = {
        {quoted, "Unable to write a string containing a double quote: say \"hi\""},
        {quotedName, "Unable to write a string containing a double quote: a\"b"},
        {Value::makeNumber(std::numeric_limits<double>::quiet_NaN()),
         "Unable to write a number that is not finite: nan"},
        {Value::makeNumber(-std::numeric_limits<double>::infinity()),
         "Unable to write a number that is not finite: -inf"},
        {nestedArrays(513), tooDeep},
        {selfContaining, tooDeep},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(messageOf<JsonException>([&] { Writer(true).writeToString(c.first); }), c.second);
    }
    selfContaining.set(0, Value()); // break the cycle so the array can be freed
    // 512 levels are still accepted. Each level adds one opening and one closing bracket, which
    // makes 1024 characters.
    EXPECT_EQ(Writer(false).writeToString(nestedArrays(512)).size(), 2u * 512);
}

TEST(JsonWriterTest, WrittenFilesReadBackUnchanged)
{
    TempDir temp;
    for (bool pretty : {true, false}) {
        const std::string path = temp.file(pretty ? "pretty.json" : "compact.json");
        Writer(pretty).writeToFile(path, sampleDocument());
        EXPECT_EQ(temp.read(path), pretty ? SAMPLE_PRETTY : SAMPLE_COMPACT);
        // The parsed document is written in compact form whichever layout the file had, so both
        // are held against one text, which also checks the order of the properties.
        EXPECT_EQ(Writer(false).writeToString(Parser().parse(path)), SAMPLE_COMPACT);
    }
}

// Names are UTF-8 and come back byte for byte, as strings and as property
// names, written as they are. The dialect has no escapes, so a name that looks
// like a \u escape (a surrogate pair too) stays the text it is, and the broken
// bytes of a damaged file are kept exactly.
TEST(JsonWriterTest, Utf8StringsReadBackByteForByte)
{
    struct Case
    {
        std::string name;
        std::string text;
    };
    // A \x escape in C++ takes in all hex digits that follow it. A new case with a digit or a
    // letter from a to f right after a byte needs its literal split in two; \x86r is fine because
    // r is not a hex digit. The texts must not contain a double quote, which the writer refuses.
    const std::vector<Case> cases = {
        {"two-byte characters", "\xc3\x86r\xc3\xb8 \xc5\xbdofie"},
        {"three-byte characters", "\xe6\x97\xa5\xe6\x9c\xac \xe2\x82\xac"},
        {"four-byte characters, beyond the BMP", "\xf0\x9f\x98\x80 \xf0\x90\x8d\x88"},
        {"all widths at once", "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
        {"an escape of the BMP as text", "\\u00c6r\\u00f8"},
        {"a surrogate pair as text", "\\ud83d\\ude00"},
        {"escapes of other kinds as text", "a\\nb\\tc\\\\"},
        {"a cut sequence", "Bad\xc3"},
        {"bytes that start nothing", "\xff\xfe\x80"},
        {"an encoded surrogate", "\xed\xa0\xbd\xed\xb8\x80"},
        {"an overlong slash", "\xc0\xaf"},
    };
    TempDir temp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value document = Value::makeObject();
        document.set("name", Value::makeString(c.text));
        // The text now serves as a property name. It must differ from "name", or this would
        // replace the string set just before and leave one property.
        document.set(c.text, Value::makeNumber(1));
        for (bool pretty : {true, false}) {
            const std::string path = temp.file("names.json");
            Writer(pretty).writeToFile(path, document);
            const std::string written = temp.read(path);
            // Both layouts put one space after the colon, so the same search works for pretty and
            // compact files.
            EXPECT_NE(written.find("\"" + c.text + "\": 1"), std::string::npos) << written;
            EXPECT_NE(written.find("\"name\": \"" + c.text + "\""), std::string::npos) << written;
            const Value read = Parser().parse(path);
            EXPECT_EQ(read.get("name").asString(), c.text);
            EXPECT_EQ(read.get(c.text).asInt(), 1);
            EXPECT_EQ(Writer(pretty).writeToString(read), written);
        }
    }
}

TEST(JsonWriterTest, LoneTopLevelNumberNeedsTheReaderToSeeAByteAfterIt)
{
    // No line break follows the top-level value, so a bare number written to a
    // file is exactly the document that cannot be read back.
    TempDir temp;
    const std::string path = temp.file("number.json");
    Writer(true).writeToFile(path, Value::makeNumber(42));
    EXPECT_EQ(temp.read(path), "42");
    // Writing the number succeeds; it is the parser that fails, and with an IoException, not a
    // JsonException.
    EXPECT_EQ(messageOf<IoException>([&] { Parser().parse(path); }), "Insufficient data in input stream");
}

TEST(JsonWriterTest, WriteToFileReplacesTheTargetAndLeavesNoTemporary)
{
    TempDir temp;
    const std::string path = temp.write("persons.json", "old content");
    Writer(true).writeToFile(path, sampleDocument());
    EXPECT_EQ(temp.read(path), SAMPLE_PRETTY);
    // The exact list shows both that the target exists and that nothing else was left beside it.
    EXPECT_EQ(folderContents(temp), std::vector<std::string>{"persons.json"});
}

TEST(JsonWriterTest, FailedWriteKeepsTheOldFile)
{
    TempDir temp;
    const std::string path = temp.write("persons.json", "old content");
    Value broken = Value::makeObject();
    // The string that cannot be written comes last, so the failure strikes after a valid part of
    // the document has been passed. A writer that wrote straight into the target would already
    // have damaged it.
    broken.set("first", sampleDocument()).set("then", Value::makeString("\""));

    EXPECT_EQ(messageOf<JsonException>([&] { Writer(true).writeToFile(path, broken); }),
              "Unable to write a string containing a double quote: \"");
    EXPECT_EQ(temp.read(path), "old content");
    EXPECT_EQ(folderContents(temp), std::vector<std::string>{"persons.json"});
}

TEST(JsonWriterTest, UnwritableTargets)
{
    TempDir temp;
    const std::string missingFolder = temp.file("missing/persons.json");
    // The message names the path the caller passed, followed by the system's reason in brackets.
    EXPECT_EQ(messageOf<IoException>([&] { Writer(true).writeToFile(missingFolder, sampleDocument()); }),
              "Unable to open file: " + missingFolder + " (No such file or directory)");

    // The temporary can be written, but nothing can be renamed over a folder.
    ASSERT_EQ(mkdir(temp.file("taken.json").c_str(), 0755), 0);
    EXPECT_EQ(
        messageOf<IoException>([&] { Writer(true).writeToFile(temp.file("taken.json"), sampleDocument()); }),
        "Unable to replace file: " + temp.file("taken.json") + " (Is a directory)");
    // Only the folder that blocked the rename remains, so the temporary was removed after the
    // failure.
    EXPECT_EQ(folderContents(temp), std::vector<std::string>{"taken.json"});
}

TEST(JsonWriterTest, ReadOnlyFolderKeepsTheOldFile)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    TempDir temp;
    const std::string path = temp.write("persons.json", "old content");
    // Without write permission on the folder no new entry can be created in it, although the old
    // file itself stays writable. The write therefore fails before the old content is touched.
    ASSERT_EQ(chmod(folderOf(temp).c_str(), 0555), 0);
    const std::string message =
        messageOf<IoException>([&] { Writer(true).writeToFile(path, sampleDocument()); });
    // Permission is restored before the checks, since files cannot be removed from a read-only
    // folder.
    chmod(folderOf(temp).c_str(), 0755);
    EXPECT_EQ(message, "Unable to open file: " + path + " (Permission denied)");
    EXPECT_EQ(temp.read(path), "old content");
    EXPECT_EQ(folderContents(temp), std::vector<std::string>{"persons.json"});
}

TEST(JsonWriterTest, AppendersCollectThePieces)
{
    Json::StringAppender text;
    // write sends its text to the appender it is given; here the result is read back from memory.
    Writer(false).write(text, sampleDocument());
    EXPECT_EQ(text.getText(), SAMPLE_COMPACT);

    TempDir temp;
    {
        // The inner block ends the life of the File before the content is read back. The empty
        // piece in the middle must add nothing.
        File file(temp.file("appended"), File::Mode::Binary, File::Access::Write);
        Json::FileAppender appender(file);
        appender.append("ab");
        appender.append("");
        appender.append("c");
    }
    EXPECT_EQ(temp.read(temp.file("appended")), "abc");
}

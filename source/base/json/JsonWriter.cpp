/*
 * Turns a JSON value into text by walking it recursively and sending the pieces to an Appender.
 * The public methods differ in the target, a file, a string or the caller's appender, and all
 * start the private write at level 0. That method writes scalars itself and passes containers to
 * writeArray or writeObject, which call it again for their children one level deeper. Values that
 * can't be written are found during the walk, so an exception may come after some text has already
 * been appended.
 */
#include "base/json/JsonWriter.h"

#include "base/Exception.h"
#include "base/File.h"
#include "base/Format.h"
#include "base/json/JsonParser.h"

#include <cmath>
#include <cstdio>

namespace Korvo {
namespace Json {

namespace {

std::string numberText(double number)
{
    // Has to come first: NaN differs from its own truncation and infinity equals it, so both would
    // otherwise reach snprintf and be printed as words that are not JSON numbers.
    if (!std::isfinite(number)) {
        KORVO_THROW(JsonException, Format("Unable to write a number that is not finite: {0}") << number);
    }
    // The largest double has 309 digits before the point, so with a sign and the terminator it
    // still fits.
    char buffer[400];
    if (std::trunc(number) != number) {
        std::snprintf(buffer, sizeof(buffer), "%f", number);
    } else if (number >= -2147483648.0 && number <= 2147483647.0) {
        std::snprintf(buffer, sizeof(buffer), "%d", static_cast<int>(number));
    } else {
        // Beyond the int range the integer is still written exactly.
        std::snprintf(buffer, sizeof(buffer), "%.0f", number);
    }
    return buffer;
}

// Strings are written without escapes, so a double quote would end the string
// early and leave a file that no longer reads back.
const std::string& checkedString(const std::string& text)
{
    if (text.find('"') != std::string::npos) {
        KORVO_THROW(JsonException, Format("Unable to write a string containing a double quote: {0}") << text);
    }
    return text;
}

} // namespace

void FileAppender::append(const std::string& text)
{
    file.write(text.data(), 1, text.size());
}

void Writer::writeToFile(const std::string& path, const Value& value) const
{
    File::writeWhole(path, File::Mode::Text, [&](File& file) {
        FileAppender appender(file);
        write(appender, value, 0);
    });
}

std::string Writer::writeToString(const Value& value) const
{
    StringAppender appender;
    write(appender, value, 0);
    return appender.getText();
}

// If this throws, the caller's appender keeps the pieces it received before the failure.
void Writer::write(Appender& appender, const Value& value) const
{
    write(appender, value, 0);
}

// level is the number of arrays and objects already open around value. Containers are accepted at
// levels 0 to MAX_DEPTH - 1, and a scalar inside the deepest one is still written because only
// containers are checked.
void Writer::write(Appender& appender, const Value& value, int level) const
{
    switch (value.getType()) {
    case Value::Type::Null:
        appender.append("null");
        break;
    case Value::Type::Boolean:
        appender.append(value.asBoolean() ? "true" : "false");
        break;
    case Value::Type::Number:
        appender.append(numberText(value.asDouble()));
        break;
    case Value::Type::String:
        appender.append("\"" + checkedString(value.asString()) + "\"");
        break;
    case Value::Type::Array:
    case Value::Type::Object:
        // Also stops a value that was made to contain itself.
        if (level >= Parser::MAX_DEPTH) {
            KORVO_THROW(JsonException, Format("Nesting too deep - more than {0} levels of arrays and objects")
                                           << Parser::MAX_DEPTH);
        }
        if (value.getType() == Value::Type::Array) {
            writeArray(appender, value, level);
        } else {
            writeObject(appender, value, level);
        }
        break;
    }
}

// The opening bracket continues the current line, so level indents just the elements and the
// closing bracket. An empty array gives "[]" in the compact layout and two lines in the pretty
// one.
void Writer::writeArray(Appender& appender, const Value& value, int level) const
{
    const std::uint64_t length = value.getLength();
    appender.append("[" + lineBreak());
    for (std::uint64_t i = 0; i < length; ++i) {
        appender.append(indent(level + 1));
        write(appender, value.get(i), level + 1);
        // The comma depends on a following element, so the last one gets none, as JSON requires.
        appender.append((i + 1 < length ? "," : "") + lineBreak());
    }
    appender.append(indent(level) + "]");
}

// Members appear in the order getPropertyNames returns them. The space after the colon stays in
// the compact layout too: {"a": 1}.
void Writer::writeObject(Appender& appender, const Value& value, int level) const
{
    const std::vector<std::string> names = value.getPropertyNames();
    appender.append("{" + lineBreak());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Names get the same double quote check as string values, since they are written without
        // escapes as well.
        appender.append(indent(level + 1) + "\"" + checkedString(names[i]) + "\": ");
        write(appender, value.get(names[i]), level + 1);
        appender.append((i + 1 < names.size() ? "," : "") + lineBreak());
    }
    appender.append(indent(level) + "}");
}

} // namespace Json
} // namespace Korvo

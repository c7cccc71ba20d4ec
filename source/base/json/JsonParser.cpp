/*
 * Reads a JSON document by recursive descent straight from the file. Parser::parse() checks the
 * size, then has a Reader build the value tree; parseValue() looks at the first byte that is not
 * whitespace and picks the method for that kind, and arrays and objects call it again for their
 * contents. Those methods share one read position, and each leaves it just behind what it has
 * parsed.
 */
#include "base/json/JsonParser.h"

#include "base/Exception.h"
#include "base/File.h"
#include "base/Format.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Korvo {
namespace Json {

namespace {

const char NUMBER_CHARS[] = "0123456789.-e";
const char STRING_SENTINEL = '"';

bool isWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNumberChar(char c)
{
    // strchr also finds the terminating zero of the list, so a zero byte from the file has to be
    // excluded first.
    return c != '\0' && std::strchr(NUMBER_CHARS, c) != nullptr;
}

std::string byteText(char c)
{
    // Format writes a bare char as its number, so '{' would show up in a message as 123.
    return std::string(1, c);
}

// Byte-wise reader over the file. The bytes are fetched in chunks, never beyond
// the size of the file, so the end of the file inside a document still surfaces
// as the file's own "Insufficient data" error from the one-byte read that
// crosses it. A byte is put back by stepping back in the chunk.
class Reader
{
public:
    Reader(File& source, long size) : file(source), unread(size > 0 ? static_cast<std::uint64_t>(size) : 0) {}

    char next()
    {
        if (position == chunk.size()) {
            refill();
        }
        return chunk[position++];
    }

    // Good for one step after next(). The first byte of a new chunk can be put back too, as next()
    // has moved position to 1 by then.
    void putBack() { --position; }

    // Skips whitespace for good but leaves the byte it returns unread, so a following next() or
    // expect() gets that same byte.
    char peek()
    {
        char c = next();
        while (isWhitespace(c)) {
            c = next();
        }
        putBack();
        return c;
    }

    void expect(char expected)
    {
        const char c = next();
        if (c != expected) {
            KORVO_THROW(JsonException, Format("Parsing error - expected: {0}, got: {1}")
                                           << byteText(expected) << byteText(c));
        }
    }

    Value parseValue(int depth)
    {
        const char c = peek();
        if (c == STRING_SENTINEL) {
            return Value::makeString(parseString());
        }
        if (c == '-' || c == '.' || (c >= '0' && c <= '9')) {
            return parseNumber();
        }
        if (c == 't' || c == 'f') {
            return parseBoolean(c);
        }
        if (c == 'n') {
            expectWord("null");
            return Value::makeNull();
        }
        if (c == '[' || c == '{') {
            // The outermost container opens at depth 0, so 512 levels are accepted and the 513th
            // is refused. Plain values inside the deepest level still pass.
            if (depth >= Parser::MAX_DEPTH) {
                KORVO_THROW(JsonException,
                            Format("Nesting too deep - more than {0} levels of arrays and objects")
                                << Parser::MAX_DEPTH);
            }
            return c == '[' ? parseArray(depth + 1) : parseObject(depth + 1);
        }
        KORVO_THROW(JsonException, Format("Invalid value type found, starting with: {0}") << byteText(c));
    }

private:
    void expectWord(const char* word)
    {
        for (const char* at = word; *at; ++at) {
            expect(*at);
        }
    }

    std::string parseString()
    {
        expect(STRING_SENTINEL);
        std::string text;
        // Bytes are taken as they come, line breaks and backslashes included; the first quote ends
        // the string.
        for (char c = next(); c != STRING_SENTINEL; c = next()) {
            text += c;
        }
        return text;
    }

    Value parseNumber()
    {
        std::string text;
        for (char c = next(); isNumberChar(c); c = next()) {
            text += c;
        }
        // The loop has already taken the byte after the number, often a comma or bracket the
        // caller still has to see.
        putBack();
        // std::stod's own errors (invalid argument, out of range) pass through.
        return Value::makeNumber(std::stod(text));
    }

    Value parseBoolean(char first)
    {
        if (first == 't') {
            expectWord("true");
            return Value::makeBoolean(true);
        }
        expectWord("false");
        return Value::makeBoolean(false);
    }

    Value parseArray(int depth)
    {
        expect('[');
        Value array = Value::makeArray();
        // Handled apart because the loop demands a value first. For the same reason a comma right
        // before the closing bracket is an error.
        if (peek() == ']') {
            next();
            return array;
        }
        char separator;
        do {
            array.add(parseValue(depth));
            separator = peek();
            if (separator != ',' && separator != ']') {
                KORVO_THROW(JsonException, Format("Expect next item or end of array, got: {0}")
                                               << byteText(separator));
            }
            next();
        } while (separator == ',');
        return array;
    }

    Value parseObject(int depth)
    {
        expect('{');
        Value object = Value::makeObject();
        if (peek() == '}') {
            next();
            return object;
        }
        char separator;
        do {
            // Called only to skip whitespace, since parseString() expects the quote as the very
            // next byte.
            peek();
            const std::string name = parseString();
            peek();
            expect(':');
            // A name that occurs twice keeps its first place in the order and takes the later
            // value.
            object.set(name, parseValue(depth));
            separator = peek();
            if (separator != ',' && separator != '}') {
                KORVO_THROW(JsonException, Format("Expected next property or end of object, got: {0}")
                                               << byteText(separator));
            }
            next();
        } while (separator == ',');
        return object;
    }

    void refill()
    {
        const std::uint64_t count = std::min<std::uint64_t>(unread, CHUNK_SIZE);
        chunk.resize(count == 0 ? 1 : count);
        // With nothing left this reads past the end and raises.
        file.read(chunk.data(), 1, chunk.size());
        // Lowered only after the read has succeeded; it counts the bytes not yet fetched, not
        // those waiting in chunk.
        unread -= count;
        position = 0;
    }

    static constexpr std::uint64_t CHUNK_SIZE = 64 * 1024;

    // Held by reference, so the file must stay open for as long as the reader is used.
    File& file;
    std::uint64_t unread;
    std::string chunk;
    std::size_t position = 0;
};

} // namespace

Value Parser::parse(const std::string& path, std::uint64_t maxSize) const
{
    File file(path, File::Mode::Binary, File::Access::Read);
    // The size of the file that was opened, not of whatever the name means by now.
    const std::uint64_t size = file.size();
    // Comes before the first read, so an oversized file costs no parsing or memory for its values.
    File::checkSize(path, size, maxSize);
    Reader reader(file, static_cast<long>(size));
    Value value = reader.parseValue(0);
    file.close();
    return value;
}

} // namespace Json
} // namespace Korvo

/*
 * Builds a Value tree from a JSON file by recursive descent, one byte at a time. Parser::parse
 * opens the file and starts a Reader, whose parseValue looks at the first byte that is not
 * whitespace and picks the routine for that type; arrays and objects call parseValue again for
 * what they hold. The file's read position is the only parsing state, so a routine must put back a
 * byte it read too far.
 */
#include "json/JsonParser.h"

#include "Exception.h"
#include "File.h"
#include "Format.h"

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
    // strchr also finds the terminating zero, so without the first test a zero byte would pass as
    // part of a number.
    return c != '\0' && std::strchr(NUMBER_CHARS, c) != nullptr;
}

std::string byteText(char c)
{
    return std::string(1, c);
}

// Byte-wise reader over the file. The end of the file inside a document surfaces
// as the file's own "Insufficient data" error from the read that crosses it.
class Reader
{
public:
    explicit Reader(File& source) : file(source) {}

    char next()
    {
        char c;
        file.read(&c, 1, 1);
        return c;
    }

    void putBack() { file.seek(-1, File::Seek::Cur); }

    // Leading whitespace is consumed for good, the returned byte is not: with two blanks before a
    // 7, the blanks are gone and the following next() gives the 7.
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
            // depth is the number of containers already open, 0 at the root, so MAX_DEPTH nested
            // ones pass and one more is refused before the recursion goes deeper.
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
        // Uses next() rather than peek(), which would drop the whitespace inside the quotes.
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
        // The loop ends by reading one byte too many. In [12] that byte is the closing bracket,
        // which parseArray still has to see.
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
        // An empty array is settled before the loop, because parseValue refuses a closing bracket.
        // For the same reason [1,] fails: after the comma the loop asks for another value.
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
            // peek() left the separator unread; the comma or the closing bracket is consumed here.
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
            // Called only to skip whitespace: parseString and expect compare the very next byte
            // and would fail on a blank.
            peek();
            const std::string name = parseString();
            peek();
            expect(':');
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

    File& file;
};

} // namespace

Value Parser::parse(const std::string& path) const
{
    File file(path, File::Mode::Binary, File::Access::Read);
    Reader reader(file);
    Value value = reader.parseValue(0);
    file.close();
    return value;
}

} // namespace Json
} // namespace Korvo

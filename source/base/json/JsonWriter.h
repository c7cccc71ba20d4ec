#pragma once

#include "base/json/JsonValue.h"

#include <string>

namespace Korvo {

class File;

namespace Json {

// Where the writer sends its text, piece by piece.
class Appender
{
public:
    virtual ~Appender() = default;
    virtual void append(const std::string& text) = 0;
};

class FileAppender : public Appender
{
public:
    explicit FileAppender(File& target) : file(target) {}
    void append(const std::string& text) override;

private:
    File& file;
};

class StringAppender : public Appender
{
public:
    void append(const std::string& piece) override { text += piece; }
    const std::string& getText() const { return text; }

private:
    std::string text;
};

// Serialises a value in the indented (pretty) or the compact layout. Everything
// it writes reads back through the Parser unchanged; what could not (a string
// with a double quote, a number that is not finite, nesting deeper than the
// parser accepts) is refused with a JsonException.
class Writer
{
public:
    explicit Writer(bool isPretty) : pretty(isPretty) {}

    // Writes into a temporary file beside path and renames it over path only
    // once it is complete and on the disk, so a failure at any point leaves the
    // old file as it was. A failed write (a full disk) raises IoException
    // "Unable to write file: " with the path and the system's reason.
    void writeToFile(const std::string& path, const Value& value) const;
    std::string writeToString(const Value& value) const;
    void write(Appender& appender, const Value& value) const;

private:
    void write(Appender& appender, const Value& value, int level) const;
    void writeArray(Appender& appender, const Value& value, int level) const;
    void writeObject(Appender& appender, const Value& value, int level) const;
    std::string lineBreak() const { return pretty ? "\n" : ""; }
    std::string indent(int level) const { return pretty ? std::string(2 * level, ' ') : std::string(); }

    bool pretty;
};

} // namespace Json
} // namespace Korvo

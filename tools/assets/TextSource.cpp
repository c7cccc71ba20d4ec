/*
 * Loads a text file whole, cuts it into lines and offers the small parsers that turn a line into
 * words and words into numbers. The number parsers report bad input by returning false, while fail
 * and a file that cannot be opened throw.
 */
#include "TextSource.h"

#include "base/Exception.h"
#include "base/Format.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Korvo::Assets {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        KORVO_THROW(IoException, Format("Unable to open file: {0}") << path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TextSource::TextSource(const std::string& filePath) : path(filePath)
{
    std::istringstream in(readFile(filePath));
    std::string text;
    while (std::getline(in, text)) {
        // The file is read in binary mode, so Windows line ends leave a carriage return that would
        // otherwise stay in the line.
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        lines.push_back(text);
    }
}

void TextSource::fail(std::size_t index, const std::string& message) const
{
    KORVO_THROW(DataException, Format("{0}:{1}: {2}") << path << (index + 1) << message);
}

std::vector<std::string> splitWords(const std::string& text)
{
    // A comment starts with a word that starts with "#", so "C#4" stays a word.
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word && word[0] != '#') {
        words.push_back(word);
    }
    return words;
}

bool isBlankOrComment(const std::string& text)
{
    return splitWords(text).empty();
}

bool parseInt(const std::string& word, int& value)
{
    if (word.empty()) {
        return false;
    }
    char* end = nullptr;
    long parsed = std::strtol(word.c_str(), &end, 10);
    // end stops at the first character not used, so "12x" and "1.5" are refused, and value keeps
    // what it held.
    if (*end != '\0') {
        return false;
    }
    value = int(parsed);
    return true;
}

bool parseFloat(const std::string& word, float& value)
{
    if (word.empty()) {
        return false;
    }
    char* end = nullptr;
    // Unlike parseInt, this writes value even when it returns false: "3x" leaves 3 in it.
    value = std::strtof(word.c_str(), &end);
    return *end == '\0';
}

} // namespace Korvo::Assets

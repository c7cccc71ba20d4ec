#pragma once

#include <string>
#include <vector>

namespace Korvo::Assets {

// A text source file split into lines, with errors that name file and line so
// a typo in a grid or a recipe is found at once.
class TextSource
{
public:
    explicit TextSource(const std::string& filePath);

    const std::string& getPath() const { return path; }
    std::size_t lineCount() const { return lines.size(); }
    const std::string& line(std::size_t index) const { return lines[index]; }

    [[noreturn]] void fail(std::size_t index, const std::string& message) const;

private:
    std::string path;
    std::vector<std::string> lines;
};

// Whitespace-separated words of a line, up to a word that begins with "#" (a comment).
std::vector<std::string> splitWords(const std::string& text);
bool isBlankOrComment(const std::string& text);
// Strict number parsing: the whole word must be the number.
bool parseInt(const std::string& word, int& value);
bool parseFloat(const std::string& word, float& value);
std::string readFile(const std::string& path);

} // namespace Korvo::Assets

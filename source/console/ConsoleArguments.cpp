/*
 * Turns the text tokens of one console line into checked values and words the error when a token
 * does not fit. getInt and getChoice fetch their token through get, so a missing one throws before
 * any parsing. readInt and readFloat report failure by return value and leave the caller's
 * variable untouched; getInt and getChoice raise theirs through fail, which puts token 0 in front
 * of the problem.
 */
#include "console/Console.h"

#include "base/Exception.h"
#include "base/Format.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace Korvo {

namespace {

// Blanks around a number are no part of it (a tab can end a token).
std::string trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) {
        ++begin;
    }
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// "on" or "off", "a, b or c": the words a token may be.
std::string wordList(const std::vector<std::string>& words)
{
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            list += i + 1 == words.size() ? " or " : ", ";
        }
        list += words[i];
    }
    return list;
}

} // namespace

const std::string& Console::Arguments::get(std::size_t index) const
{
    if (index >= tokens.size()) {
        KORVO_THROW(ConsoleException, Format("Console arguments : token {0} requested from a line of {1}")
                                          << index << tokens.size());
    }
    return tokens[index];
}

void Console::Arguments::fail(const std::string& problem) const
{
    // Joined, not formatted: a typed name or value may hold braces.
    KORVO_THROW(ConsoleException, (tokens.empty() ? std::string() : tokens[0] + ": ") + problem);
}

int Console::Arguments::getInt(std::size_t index, int min, int max) const
{
    const std::string& token = get(index);
    int value = 0;
    const NumberReading reading = readInt(token, value);
    if (reading == NumberReading::NotANumber) {
        fail("'" + token + "' is not a whole number");
    }
    // The reading is tested too: on OutOfRange value is still 0, which may lie between min and
    // max.
    if (reading == NumberReading::OutOfRange || value < min || value > max) {
        // INT_MAX as max means no upper limit, so a min of 2 is worded "2 or more".
        const std::string range = max == INT_MAX ? (Format("{0} or more") << min).str()
                                                 : (Format("{0} to {1}") << min << max).str();
        fail("'" + trimmed(token) + "' is out of range (" + range + ")");
    }
    return value;
}

std::size_t Console::Arguments::getChoice(std::size_t index, const std::vector<std::string>& words) const
{
    const std::string& token = get(index);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (token == words[i]) {
            return i;
        }
    }
    if (words.size() == 2) {
        fail("'" + token + "' is neither " + words[0] + " nor " + words[1]);
    }
    // fail does not return, so an unknown word needs no index.
    fail("'" + token + "' is not one of " + wordList(words));
}

Console::NumberReading Console::readInt(const std::string& text, int& value)
{
    const std::string number = trimmed(text);
    // Index of the first digit: 1 after a sign, else 0. Empty text (0 == 0) and a lone "-" (1 ==
    // 1) both end at the next check.
    std::size_t digits = number.empty() || (number[0] != '-' && number[0] != '+') ? 0 : 1;
    if (digits == number.size()) {
        return NumberReading::NotANumber;
    }
    for (std::size_t i = digits; i < number.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(number[i]))) {
            return NumberReading::NotANumber;
        }
    }
    // strtoll signals overflow through errno but does not reset it on success, so an old ERANGE
    // would reject a good number. 3000000000 fits long long and is caught by the INT_MAX test
    // instead.
    errno = 0;
    const long long wide = std::strtoll(number.c_str(), nullptr, 10);
    if (errno == ERANGE || wide < INT_MIN || wide > INT_MAX) {
        return NumberReading::OutOfRange;
    }
    value = static_cast<int>(wide);
    return NumberReading::Ok;
}

Console::NumberReading Console::readFloat(const std::string& text, float& value)
{
    const std::string number = trimmed(text);
    if (number.empty()) {
        return NumberReading::NotANumber;
    }
    char* end = nullptr;
    errno = 0;
    const float read = std::strtof(number.c_str(), &end);
    // Parsing must reach the end of the text: "1.5x" stops at the "x" and is refused.
    if (end != number.c_str() + number.size()) {
        return NumberReading::NotANumber;
    }
    // "inf" and "nan" read as floats, but no setting can use them.
    if (!std::isfinite(read)) {
        return std::isnan(read) ? NumberReading::NotANumber : NumberReading::OutOfRange;
    }
    // ERANGE can also mean underflow: 1e-50 reads as zero or nearly so and is accepted, being
    // below 1.
    if (errno == ERANGE && std::fabs(read) >= 1.0f) {
        return NumberReading::OutOfRange;
    }
    value = read;
    return NumberReading::Ok;
}

} // namespace Korvo

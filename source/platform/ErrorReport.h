#pragma once

#include <cstddef>
#include <cstdio>
#include <exception>
#include <string>

namespace Korvo {

// The report of an error that reached the entry function.
class ErrorReport
{
public:
    // The text shown to the player for whatever was thrown: the program's own
    // message, or plain words for what the standard library raised. It never
    // holds a source path or a name of the library's internals.
    static std::string describe(std::exception_ptr error);

    // What only a developer needs: where the program raised the error, or the
    // standard library's own text; empty when there is nothing more to say.
    static std::string details(std::exception_ptr error);

    // Writes "Error occurred: " with the text and a line break to the stream.
    static void write(std::FILE* stream, const std::string& text);

    // Shows the text in a modal message box titled "Error" and waits for the user.
    static void show(const std::string& text);

    // Characters of the text that the report shows at most.
    static constexpr std::size_t MAX_TEXT_LENGTH = 2000;

    // The whole report: the line and the details on the standard error
    // stream, then the box with the player's text.
    static void report(std::exception_ptr error);
};

} // namespace Korvo

#pragma once

#include <cstdio>
#include <exception>
#include <string>

namespace Korvo {

// The report of an error that reached the entry function.
class ErrorReport
{
public:
    // The text shown to the user for whatever was thrown.
    static std::string describe(std::exception_ptr error);

    // Writes "Error occured: " with the text and a line break to the stream.
    static void write(std::FILE* stream, const std::string& text);

    // Shows the text in a modal message box titled "Error" and waits for the user.
    static void show(const std::string& text);

    // The whole report: the line on the standard error stream, then the box.
    static void report(std::exception_ptr error);
};

} // namespace Korvo

/*
 * Turns a caught exception into text for the user and prints such text to a stream.
 */
#include "ErrorReport.h"

#include "Exception.h"

#include <string>

namespace Korvo {

std::string ErrorReport::describe(std::exception_ptr error)
{
    // Rethrowing a null exception_ptr is undefined, so it is answered here.
    if (!error) {
        return "Unexpected error";
    }
    try {
        // Rethrowing lets the handlers recover the type; Exception comes first because it also
        // knows file and line.
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.getMessage() + "\nAt: " + e.getFile() + ": " + std::to_string(e.getLine());
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unexpected error";
    }
}

void ErrorReport::write(std::FILE* stream, const std::string& text)
{
    std::fprintf(stream, "Error occured: %s\n", text.c_str());
    // Flushed at once so the text is out even if the program ends abruptly.
    std::fflush(stream);
}

} // namespace Korvo

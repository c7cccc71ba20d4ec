#include "platform/ErrorReport.h"

#include "base/Exception.h"

#include <SDL.h>

#include <string>

namespace Korvo {

std::string ErrorReport::describe(std::exception_ptr error)
{
    if (!error) {
        return "Unexpected error";
    }
    try {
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
    std::fflush(stream);
}

void ErrorReport::show(const std::string& text)
{
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", text.c_str(), nullptr);
}

void ErrorReport::report(std::exception_ptr error)
{
    const std::string text = describe(error);
    write(stderr, text);
    show(text);
}

} // namespace Korvo

#include "platform/ErrorReport.h"

#include "base/Exception.h"
#include "base/Format.h"

#include <SDL.h>

#include <filesystem>
#include <new>
#include <string>
#include <system_error>

namespace Korvo {

std::string ErrorReport::describe(std::exception_ptr error)
{
    if (!error) {
        return "Unexpected error";
    }
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.getMessage();
    } catch (const std::bad_alloc&) {
        return "Not enough memory";
    } catch (const std::filesystem::filesystem_error& e) {
        const std::string path = e.path1().string();
        return e.code().message() + (path.empty() ? std::string() : ": " + path);
    } catch (const std::system_error& e) {
        return e.code().message();
    } catch (const std::exception&) {
        // Its text ("stoi", "vector::_M_range_check ...") means nothing to a
        // player; it goes to the error stream with the details.
        return "Unexpected internal error";
    } catch (...) {
        return "Unexpected error";
    }
}

std::string ErrorReport::details(std::exception_ptr error)
{
    if (!error) {
        return std::string();
    }
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return "At: " + e.getFile() + ": " + std::to_string(e.getLine());
    } catch (const std::exception& e) {
        return std::string("Details: ") + e.what();
    } catch (...) {
        return std::string();
    }
}

void ErrorReport::write(std::FILE* stream, const std::string& text)
{
    std::fprintf(stream, "Error occurred: %s\n", text.c_str());
    std::fflush(stream);
}

void ErrorReport::show(const std::string& text)
{
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", text.c_str(), nullptr);
}

void ErrorReport::report(std::exception_ptr error)
{
    // Every message quotes its input short; this keeps one that does not from
    // filling the box and the error stream.
    const std::string text = Format::clip(describe(error), MAX_TEXT_LENGTH);
    const std::string more = details(error);
    write(stderr, more.empty() ? text : text + "\n" + more);
    show(text);
}

} // namespace Korvo

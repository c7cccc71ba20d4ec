/*
 * Runs a parser and a reader callback under one set of handlers, so that errors from either gain
 * the file's path. The exception kinds are kept apart, letting callers still tell bad syntax, bad
 * content and failed reading from each other.
 */
#include "DataFile.h"

#include "Exception.h"
#include "Format.h"
#include "json/JsonParser.h"

#include <stdexcept>

namespace Korvo {

namespace {

std::string withPath(const std::string& message, const std::string& path)
{
    return Format("{0} (in file {1})") << message << path;
}

bool namesPath(const Exception& error, const std::string& path)
{
    return error.getMessage().find(path) != std::string::npos;
}

} // namespace

void DataFile::read(const std::string& path, const std::function<void(const Json::Value&)>& reader)
{
    try {
        // The document is a temporary that dies when reader returns, so reader must copy whatever
        // it wants to keep.
        reader(Json::Parser().parse(path));
    } catch (const JsonException& error) {
        if (namesPath(error, path)) {
            // A bare throw passes on the original exception object, with its own type and origin.
            throw;
        }
        // An exception raised inside a handler is not caught by the handlers beside it, so the
        // path is added once.
        KORVO_THROW(JsonException, withPath(error.getMessage(), path));
    } catch (const DataException& error) {
        if (namesPath(error, path)) {
            throw;
        }
        KORVO_THROW(DataException, withPath(error.getMessage(), path));
    } catch (const IoException& error) {
        if (namesPath(error, path)) {
            throw;
        }
        KORVO_THROW(IoException, withPath(error.getMessage(), path));
    } catch (const std::invalid_argument& error) {
        // The standard string-to-number functions raise this when the text holds no number, and
        // out_of_range when the value does not fit.
        KORVO_THROW(JsonException, withPath(std::string("Invalid number: ") + error.what(), path));
    } catch (const std::out_of_range& error) {
        KORVO_THROW(JsonException, withPath(std::string("Number out of range: ") + error.what(), path));
    }
}

} // namespace Korvo

#include "base/DataFile.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "base/json/JsonParser.h"

#include <stdexcept>

namespace Korvo {

std::string DataFile::named(const std::string& message, const std::string& path)
{
    if (message.find(path) != std::string::npos) {
        return message;
    }
    // The message is finished text: it must not take part in placeholder filling.
    return message + (Format(" (in file {0})") << path).str();
}

void DataFile::parse(const std::string& path, const std::function<void(const Json::Value&)>& reader,
                     std::uint64_t maxSize)
{
    read(path, [&] { reader(Json::Parser().parse(path, maxSize)); });
}

void DataFile::rethrowNamed(const std::string& path)
{
    // The error keeps the place it was raised at, for the error stream.
    try {
        throw;
    } catch (const IoException& error) {
        throw IoException(error.getFile(), error.getLine(), named(error.getMessage(), path));
    } catch (const JsonException& error) {
        throw JsonException(error.getFile(), error.getLine(), named(error.getMessage(), path));
    } catch (const DataException& error) {
        throw DataException(error.getFile(), error.getLine(), named(error.getMessage(), path));
    } catch (const std::invalid_argument&) {
        // The conversion's own text is only its name ("stod").
        KORVO_THROW(JsonException, named("Invalid number", path));
    } catch (const std::out_of_range&) {
        KORVO_THROW(JsonException, named("Number out of range", path));
    }
}

} // namespace Korvo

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

void DataFile::parse(const std::string& path, const std::function<void(const Json::Value&)>& reader)
{
    read(path, [&] { reader(Json::Parser().parse(path)); });
}

void DataFile::rethrowNamed(const std::string& path)
{
    try {
        throw;
    } catch (const IoException& error) {
        KORVO_THROW(IoException, named(error.getMessage(), path));
    } catch (const JsonException& error) {
        KORVO_THROW(JsonException, named(error.getMessage(), path));
    } catch (const DataException& error) {
        KORVO_THROW(DataException, named(error.getMessage(), path));
    } catch (const std::invalid_argument& error) {
        KORVO_THROW(JsonException, named(Format("Invalid number: {0}") << error.what(), path));
    } catch (const std::out_of_range& error) {
        KORVO_THROW(JsonException, named(Format("Number out of range: {0}") << error.what(), path));
    }
}

} // namespace Korvo

#include "console/Console.h"

#include "base/Exception.h"
#include "base/Format.h"

namespace Korvo {

const std::string& Console::Arguments::get(std::size_t index) const
{
    if (index >= tokens.size()) {
        KORVO_THROW(ConsoleException, Format("Console arguments : token {0} requested from a line of {1}")
                                          << index << tokens.size());
    }
    return tokens[index];
}

} // namespace Korvo

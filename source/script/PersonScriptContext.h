#pragma once

#include <string>

namespace Korvo::Script {

// Whose script it is: the person's name and his profile folder (ending with "/").
struct PersonScriptContext
{
    std::string name;
    std::string path;
};

} // namespace Korvo::Script

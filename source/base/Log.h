#pragma once

#include <string>

namespace Korvo {

// Where the lower layers report what they do. The console is the program's log;
// the window, the input devices, the sound and the fonts only need to write to
// it, so they see this much of it and nothing of the command language.
class Log
{
public:
    virtual ~Log() = default;
    virtual void print(const std::string& message) = 0;
    virtual void printLine(const std::string& line) = 0;

protected:
    Log() = default;
    Log(const Log&) = default;
    Log& operator=(const Log&) = default;
};

} // namespace Korvo

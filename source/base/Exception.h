#pragma once

#include <string>

namespace Korvo {

// The one error channel of the program. Deliberately not derived from
// std::exception: the entry function catches Exception by reference and
// reports file and line along with the message.
class Exception
{
public:
    Exception(const std::string& sourceFile, int sourceLine, const std::string& text)
        : file(sourceFile), line(sourceLine), message(text)
    {
    }

    const std::string& getMessage() const { return message; }
    const std::string& getFile() const { return file; }
    int getLine() const { return line; }

private:
    std::string file;
    int line;
    std::string message;
};

#define KORVO_DECLARE_EXCEPTION(Name)                                                                        \
    class Name : public Exception                                                                            \
    {                                                                                                        \
    public:                                                                                                  \
        using Exception::Exception;                                                                          \
    }

KORVO_DECLARE_EXCEPTION(IoException);
KORVO_DECLARE_EXCEPTION(DataException);
KORVO_DECLARE_EXCEPTION(FontException);
KORVO_DECLARE_EXCEPTION(GameException);
KORVO_DECLARE_EXCEPTION(JsonException);
KORVO_DECLARE_EXCEPTION(SoundException);
KORVO_DECLARE_EXCEPTION(VideoException);
KORVO_DECLARE_EXCEPTION(FormatException);
KORVO_DECLARE_EXCEPTION(ScriptException);
KORVO_DECLARE_EXCEPTION(ConsoleException);

#undef KORVO_DECLARE_EXCEPTION

} // namespace Korvo

// Every throw goes through here so the report can name where it happened.
#define KORVO_THROW(ExceptionClass, message) throw ExceptionClass(__FILE__, __LINE__, (message))

#include "console/Console.h"

#include "base/Exception.h"
#include "base/Format.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace Korvo {

namespace {

const char* const BANNER_RULE = "==========================";

template <typename Record>
const Record* findByName(const std::vector<Record>& records, const std::string& name)
{
    for (const Record& record : records) {
        if (record.name == name) {
            return &record;
        }
    }
    return nullptr;
}

template <typename Record> void insertSorted(std::vector<Record>& records, Record record)
{
    auto position = std::upper_bound(records.begin(), records.end(), record.name,
                                     [](const std::string& name, const Record& r) { return name < r.name; });
    records.insert(position, std::move(record));
}

// Keeps track of the line being executed so that lines it queues belong to the
// same script file, and puts the previous state back however the line ends.
class RunningLine
{
public:
    RunningLine(std::shared_ptr<const Console::ScriptFile>& current,
                std::shared_ptr<const Console::ScriptFile> file)
        : running(current), saved(std::move(current))
    {
        running = std::move(file);
    }
    ~RunningLine() { running = std::move(saved); }

private:
    std::shared_ptr<const Console::ScriptFile>& running;
    std::shared_ptr<const Console::ScriptFile> saved;
};

class DepthGuard
{
public:
    explicit DepthGuard(int& counter) : depth(counter) { ++depth; }
    ~DepthGuard() { --depth; }

private:
    int& depth;
};

} // namespace

Console::Console(std::uint32_t consoleFlags)
    : visible(false), text(BUFFER_SIZE, '\n'), bufPos(0), bufFull(false), scroll(0), flags(consoleFlags),
      executeDepth(0), aliasCount(0)
{
    printLine(BANNER_RULE);
    printLine("Korvo - a same-screen shooter for 2 to 15 players");
    printLine(Format("Version {0}") << LANGUAGE_VERSION);
    printLine(BANNER_RULE);
}

void Console::print(const char* message)
{
    print(message, std::strlen(message));
}

void Console::printLine(const std::string& line)
{
    print(line);
    print("\n", 1);
}

// Works in place on the fixed buffer: logging must stay cheap and can never
// fail for want of memory.
void Console::print(const char* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        if (c == '\t') {
            for (int k = 0; k < 3; ++k) {
                text[static_cast<std::size_t>((bufPos + k) % BUFFER_SIZE)] = ' ';
            }
            bufPos += 3;
        } else if (c == '\n' || (c >= 32 && c <= 127)) {
            text[static_cast<std::size_t>(bufPos)] = static_cast<char>(c);
            ++bufPos;
        } else {
            continue;
        }
        if (bufPos >= BUFFER_SIZE) {
            bufFull = true;
            bufPos -= BUFFER_SIZE;
        }
    }
    scroll = 0;
}

void Console::clear()
{
    std::fill(text.begin(), text.end(), '\n');
    bufPos = 0;
    scroll = 0;
    bufFull = false;
}

const char* Console::getText(std::size_t& position, bool& full) const
{
    position = static_cast<std::size_t>(bufPos);
    full = bufFull;
    return text.data();
}

void Console::verifyRegistration(const std::string& operation, const std::string& name, bool isNull) const
{
    if (name.empty()) {
        KORVO_THROW(ConsoleException, Format("{0} : cannot register empty name") << operation);
    }
    if (findCommand(name) != nullptr || findVar(name) != nullptr || findAlias(name) != nullptr) {
        KORVO_THROW(ConsoleException, Format("{0} : name \"{1}\" is already registered")
                                          << operation << name);
    }
    if (isNull) {
        KORVO_THROW(ConsoleException, Format("{0} : attempt to register \"{1}\" with null pointer")
                                          << operation << name);
    }
}

void Console::registerCommand(const std::string& name, Command command)
{
    verifyRegistration("Command registration", name, !command);
    insertSorted(commands, CommandRecord{name, std::move(command)});
    if (flags & REGISTRATION_INFO) {
        print(Format("Command registration: \"{0}\" has been successful\n") << name);
    }
}

void Console::registerAlias(const std::string& name, const std::string& command)
{
    for (AliasRecord& alias : aliases) {
        if (alias.name == name) {
            alias.command = command;
            return;
        }
    }
    verifyRegistration("Alias registration", name, false);
    insertSorted(aliases, AliasRecord{name, command});
    if (flags & REGISTRATION_INFO) {
        // Fed one at a time: braces in a typed name must not act as a placeholder.
        print(Format("Alias registration: \"{0}\" as \"") << name);
        print(Format("{0}\" has been successful\n") << command);
    }
}

void Console::registerVariable(const std::string& name, std::uint32_t varFlags,
                               std::unique_ptr<Variable> value)
{
    verifyRegistration("Variable registration", name, !value);
    insertSorted(variables, VarRecord{name, varFlags, std::move(value)});
    if (flags & REGISTRATION_INFO) {
        print(Format("Variable registration: \"{0}\" has been successful\n") << name);
    }
}

const Console::CommandRecord* Console::findCommand(const std::string& name) const
{
    return findByName(commands, name);
}

const Console::AliasRecord* Console::findAlias(const std::string& name) const
{
    return findByName(aliases, name);
}

Console::VarRecord* Console::findVar(const std::string& name)
{
    return const_cast<VarRecord*>(static_cast<const Console*>(this)->findVar(name));
}

const Console::VarRecord* Console::findVar(const std::string& name) const
{
    return findByName(variables, name);
}

void Console::splitCommandsIntoLines(const std::string& source, std::vector<std::string>& lines)
{
    std::string line;
    bool quoted = false;
    auto endLine = [&]() {
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
    };

    for (const char c : source) {
        if (c == '\n' || c == '\r') {
            endLine();
        } else if (c == ';' && !quoted) {
            endLine();
        } else {
            if (c == '"') {
                quoted = !quoted;
            }
            line += c;
        }
    }
    endLine();
}

std::string Console::expandLine(const std::string& line) const
{
    std::string result;
    result.reserve(line.size());
    bool quoted = false;
    std::size_t i = 0;

    while (i < line.size()) {
        const char c = line[i];
        if (c == '"') {
            quoted = !quoted;
        }
        if (quoted || c != '$' || i + 1 >= line.size() || line[i + 1] != '{') {
            result += c;
            ++i;
            continue;
        }

        const std::size_t close = i + 2 < line.size() ? line.find('}', i + 2) : std::string::npos;
        if (close == std::string::npos) {
            result.append(line, i, std::string::npos);
            break;
        }
        const VarRecord* var = findVar(line.substr(i + 2, close - i - 2));
        if (var != nullptr) {
            result += var->value->getValue();
        } else {
            result.append(line, i, close - i + 1);
        }
        i = close + 1;
    }
    return result;
}

void Console::tokenizeLine(const std::string& line, Arguments& args)
{
    args.clear();
    const std::size_t size = line.size();
    std::size_t pos = 0;

    for (;;) {
        while (pos < size && static_cast<signed char>(line[pos]) < 33) {
            ++pos;
        }
        if (pos >= size) {
            return;
        }
        if (line.compare(pos, 2, "//") == 0) {
            return;
        }

        if (line[pos] == '"') {
            if (pos + 1 == size) {
                return;
            }
            const std::size_t close = line.find('"', pos + 1);
            const std::size_t end = close == std::string::npos ? size : close;
            args.add(line.substr(pos + 1, end - pos - 1));
            pos = close == std::string::npos ? size : close + 1;
        } else {
            const std::size_t blank = line.find(' ', pos);
            const std::size_t end = blank == std::string::npos ? size : blank;
            args.add(line.substr(pos, end - pos));
            pos = end;
        }
    }
}

void Console::queueLines(const std::string& source, bool atFront)
{
    std::vector<std::string> lines;
    splitCommandsIntoLines(source, lines);
    std::list<QueuedLine> queued;
    for (std::string& line : lines) {
        queued.push_back(QueuedLine{std::move(line), runningFile});
    }
    commandQueue.splice(atFront ? commandQueue.begin() : commandQueue.end(), queued);
}

void Console::appendCommands(const std::string& source)
{
    queueLines(source, false);
}

void Console::prependCommands(const std::string& source)
{
    queueLines(source, true);
}

void Console::prependScriptFile(const std::string& name, const std::string& identity,
                                const std::string& content)
{
    auto file = std::make_shared<ScriptFile>();
    file->name = name;
    file->identity = identity;
    file->caller = runningFile;
    file->depth = runningFile ? runningFile->depth + 1 : 1;

    std::vector<std::string> lines;
    splitCommandsIntoLines(content, lines);
    std::list<QueuedLine> queued;
    for (std::string& line : lines) {
        queued.push_back(QueuedLine{std::move(line), file});
    }
    // Queued whole, not split: a ";" in the file name must not start a command.
    queued.push_back(QueuedLine{Format("echo Finished execution of {0}") << name, file});
    commandQueue.splice(commandQueue.begin(), queued);
}

void Console::execute()
{
    DepthGuard depth(executeDepth);
    while (!commandQueue.empty()) {
        QueuedLine line = std::move(commandQueue.front());
        commandQueue.pop_front();
        RunningLine running(runningFile, std::move(line.file));
        executeSingleLine(line.text);
    }
}

void Console::exec(const std::string& source)
{
    // Every line that comes from outside gets the full alias allowance; lines
    // run from within a running line share the count of that line.
    if (executeDepth == 0) {
        aliasCount = 0;
    }
    appendCommands(source);
    execute();
}

void Console::execTyped(const std::string& source)
{
    std::string message;
    try {
        exec(source);
        return;
    } catch (const Exception& error) {
        message = error.getMessage();
    } catch (const std::invalid_argument& error) {
        // The standard conversions name only themselves ("stoi").
        message = std::string("not a number (") + error.what() + ")";
    } catch (const std::out_of_range& error) {
        message = std::string("number out of range (") + error.what() + ")";
    } catch (const std::exception& error) {
        message = error.what();
    }
    commandQueue.clear();
    print("Error: ");
    print(message);
    print("\n");
}

void Console::executeSingleLine(const std::string& line)
{
    if (line.empty()) {
        return;
    }

    // A command may itself run lines; those must not overwrite the tokens it
    // is still looking at, so a nested line gets a fresh token list.
    Arguments args;
    std::swap(args, arguments);
    struct Restore
    {
        Arguments& from;
        Arguments& to;
        ~Restore() { std::swap(from, to); }
    } restore{args, arguments};

    tokenizeLine((flags & EXPAND_VARIABLES) ? expandLine(line) : line, args);
    if (args.length() == 0) {
        return;
    }

    const std::string& name = args.get(0);
    if (const CommandRecord* record = findCommand(name)) {
        // A copy: the command may register further commands and so move the record.
        const Command command = record->command;
        command(*this, args);
    } else if (const AliasRecord* alias = findAlias(name)) {
        ++aliasCount;
        if (aliasCount == ALIAS_LIMIT) {
            print("Console error : Alias recursion overflow, remaining alias commands will be ignored\n");
        } else if (aliasCount < ALIAS_LIMIT) {
            prependCommands(alias->command);
        }
    } else if (VarRecord* var = findVar(name)) {
        varCmd(*var, args);
    } else {
        print(Format("Unknown command : \"{0}\"\n") << name);
    }
}

} // namespace Korvo

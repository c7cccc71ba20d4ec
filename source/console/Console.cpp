#include "console/Console.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "platform/ErrorReport.h"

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
    RunningLine(std::shared_ptr<const Console::ScriptFile>& current, int& currentLine,
                std::shared_ptr<const Console::ScriptFile> file, int line)
        : running(current), runningLine(currentLine), saved(std::move(current)), savedLine(currentLine)
    {
        running = std::move(file);
        runningLine = line;
    }
    ~RunningLine()
    {
        running = std::move(saved);
        runningLine = savedLine;
    }

private:
    std::shared_ptr<const Console::ScriptFile>& running;
    int& runningLine;
    std::shared_ptr<const Console::ScriptFile> saved;
    int savedLine;
};

// Where a queued line came from, as the start of an error message.
std::string locationOf(const Console::ScriptFile* file, int line)
{
    if (file == nullptr) {
        return std::string();
    }
    return file->name + (Format(", line {0}: ") << line).str();
}

// The number of single-character edits that turn one name into the other.
std::size_t editDistance(const std::string& a, const std::string& b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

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
        } else if (c == '\n' || c >= 32) {
            // Bytes of 128 and above are kept: names and messages are UTF-8,
            // and the screen shows a broken sequence as marks, never as split
            // characters.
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
    std::vector<NumberedLine> numbered;
    splitIntoNumberedLines(source, numbered);
    for (NumberedLine& line : numbered) {
        lines.push_back(std::move(line.text));
    }
}

void Console::splitIntoNumberedLines(const std::string& source, std::vector<NumberedLine>& lines)
{
    std::string line;
    int number = 1;
    int lineStart = 1;
    bool quoted = false;
    auto endLine = [&]() {
        if (!line.empty()) {
            lines.push_back(NumberedLine{line, lineStart});
            line.clear();
        }
        lineStart = number;
    };

    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '\n' || c == '\r') {
            // A line break of a text editor: "\n", "\r\n" or a lone "\r".
            if (c == '\n' || i + 1 == source.size() || source[i + 1] != '\n') {
                ++number;
            }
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
        // Only control characters and the blank part tokens: the bytes of a
        // UTF-8 name belong to it.
        while (pos < size && static_cast<unsigned char>(line[pos]) < 33) {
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
    // Lines queued by a running line (an alias) count as part of that line.
    for (std::string& line : lines) {
        queued.push_back(QueuedLine{std::move(line), runningFile, runningLine});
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

    std::vector<NumberedLine> lines;
    splitIntoNumberedLines(content, lines);
    std::list<QueuedLine> queued;
    int last = 0;
    for (NumberedLine& line : lines) {
        last = line.line;
        queued.push_back(QueuedLine{std::move(line.text), file, line.line});
    }
    // Queued whole, not split: a ";" in the file name must not start a command.
    queued.push_back(QueuedLine{Format("echo Finished execution of {0}") << name, file, last});
    commandQueue.splice(commandQueue.begin(), queued);
}

void Console::execute()
{
    DepthGuard depth(executeDepth);
    while (!commandQueue.empty()) {
        QueuedLine line = std::move(commandQueue.front());
        commandQueue.pop_front();
        RunningLine running(runningFile, runningLine, std::move(line.file), line.line);
        try {
            executeSingleLine(line.text);
        } catch (const Exception& error) {
            // A line of a script file says where it is; a line run from within
            // it (a command running lines of its own) has said so already.
            const std::string where = locationOf(runningFile.get(), runningLine);
            if (where.empty() || error.getMessage().compare(0, where.size(), where) == 0) {
                throw;
            }
            throw ConsoleException(error.getFile(), error.getLine(), where + error.getMessage());
        }
    }
}

void Console::exec(const std::string& source)
{
    // Every line that comes from outside gets the full alias allowance; lines
    // run from within a running line share the count of that line.
    if (executeDepth > 0) {
        appendCommands(source);
        execute();
        return;
    }
    aliasCount = 0;
    appendCommands(source);
    try {
        execute();
    } catch (...) {
        // The error ends the whole run: what the failed line still had queued
        // (the rest of its script) must not run with the next line from outside.
        commandQueue.clear();
        throw;
    }
}

void Console::execTyped(const std::string& source)
{
    std::string message;
    try {
        exec(source);
        return;
    } catch (...) {
        message = ErrorReport::describe(std::current_exception());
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
        // A mistyped name must not pass for a setting that was applied.
        std::string problem = "unknown command '" + name + "'";
        const std::string closest = closestName(name);
        if (!closest.empty()) {
            problem += " (did you mean '" + closest + "'?)";
        }
        KORVO_THROW(ConsoleException, problem);
    }
}

std::string Console::closestName(const std::string& name) const
{
    // Up to two slips, and never more than half of the name.
    const std::size_t limit = std::min<std::size_t>(2, name.size() / 2);
    std::string closest;
    std::size_t best = limit + 1;
    auto consider = [&](const std::string& candidate) {
        const std::size_t distance = editDistance(name, candidate);
        if (distance < best) {
            best = distance;
            closest = candidate;
        }
    };
    for (const CommandRecord& record : commands) {
        consider(record.name);
    }
    for (const VarRecord& record : variables) {
        consider(record.name);
    }
    for (const AliasRecord& record : aliases) {
        consider(record.name);
    }
    return closest;
}

} // namespace Korvo

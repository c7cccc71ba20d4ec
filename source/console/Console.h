#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "platform/Video.h"

namespace Korvo {

class Font;

// The program's log and its command interpreter. Everything the program has to
// say goes into a fixed ring buffer; text typed, read from scripts or given on
// the command line is split into lines, expanded, tokenized and run against the
// registries of commands, aliases and variables.
class Console : public Log
{
public:
    // Constructor flags.
    static constexpr std::uint32_t REGISTRATION_INFO = 1;
    static constexpr std::uint32_t EXPAND_VARIABLES = 2;

    // The version of the console and its command language, which scripts and
    // archives are written in; it counts apart from the game's own version.
    static constexpr const char* LANGUAGE_VERSION = "5.7";

    // Variable flags.
    static constexpr std::uint32_t READ_ONLY = 1;
    static constexpr std::uint32_t ARCHIVE = 2;

    static constexpr int BUFFER_SIZE = 32000;
    static constexpr int ALIAS_LIMIT = 40;

    // The tokens of one line; token 0 is the name that was executed.
    class Arguments
    {
    public:
        std::size_t length() const { return tokens.size(); }
        const std::string& get(std::size_t index) const;

        // Typed readings of token index for the commands. A token that does not
        // fit raises a ConsoleException that names the command and says what
        // was wrong and what would be right, in words a player understands.
        int getInt(std::size_t index, int min, int max) const;
        // The position in words of the token, which must be one of them.
        std::size_t getChoice(std::size_t index, const std::vector<std::string>& words) const;
        // A ConsoleException "name: problem" for the command these tokens call.
        [[noreturn]] void fail(const std::string& problem) const;

        void clear() { tokens.clear(); }
        void add(std::string token) { tokens.push_back(std::move(token)); }

    private:
        std::vector<std::string> tokens;
    };

    // Reading a whole number or a number in full: no trailing letters, no
    // fraction where a whole number is asked for, nothing beyond the type's range.
    enum class NumberReading
    {
        Ok,
        NotANumber,
        OutOfRange
    };
    static NumberReading readInt(const std::string& text, int& value);
    static NumberReading readFloat(const std::string& text, float& value);

    // A typed reference to a value that lives elsewhere in the program.
    class Variable
    {
    public:
        virtual ~Variable() = default;
        virtual void setValue(const std::string& value) = 0;
        virtual std::string getValue() const = 0;
        virtual std::string getTypeName() const = 0;

        static std::unique_ptr<Variable> from(int& value);
        static std::unique_ptr<Variable> from(float& value);
        static std::unique_ptr<Variable> from(bool& value);
    };

    class IntVariable : public Variable
    {
    public:
        explicit IntVariable(int& target) : value(target) {}
        void setValue(const std::string& text) override;
        std::string getValue() const override;
        std::string getTypeName() const override { return "int"; }

    private:
        int& value;
    };

    class FloatVariable : public Variable
    {
    public:
        explicit FloatVariable(float& target) : value(target) {}
        void setValue(const std::string& text) override;
        std::string getValue() const override;
        std::string getTypeName() const override { return "float"; }

    private:
        float& value;
    };

    class BoolVariable : public Variable
    {
    public:
        explicit BoolVariable(bool& target) : value(target) {}
        void setValue(const std::string& text) override;
        std::string getValue() const override;
        std::string getTypeName() const override { return "bool"; }

    private:
        bool& value;
    };

    using Command = std::function<void(Console&, const Arguments&)>;

    struct CommandRecord
    {
        std::string name;
        Command command;
    };

    struct AliasRecord
    {
        std::string name;
        std::string command;
    };

    struct VarRecord
    {
        std::string name;
        std::uint32_t flags = 0;
        std::unique_ptr<Variable> value;

        void printInfo(Console& console) const;
    };

    // A script file being run by exec, with the file whose line started it.
    struct ScriptFile
    {
        std::string name;
        std::string identity; // tells two names of the same file apart from two files
        std::shared_ptr<const ScriptFile> caller;
        int depth = 1;
    };

    explicit Console(std::uint32_t consoleFlags);
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Log
    void print(const std::string& message) override { print(message.data(), message.size()); }
    void print(const char* message);
    void printLine(const std::string& line) override;
    void clear();
    const char* getText(std::size_t& position, bool& full) const;

    bool isVisible() const { return visible; }
    void setVisible(bool shown) { visible = shown; }
    std::uint32_t getFlags() const { return flags; }

    // The drop-down screen: the newest log lines on a panel over the current
    // screen, a separator and the input line (ConsoleDraw.cpp, ConsoleInput.cpp).
    static constexpr int HISTORY_SIZE = 15;

    // Draws the panel over a screen of width x height pixels while visible.
    void render(int width, int height, const Font& font);
    // The same at the given time of the process clock, which blinks the cursor.
    void render(int width, int height, const Font& font, long clockMillis);
    // A key press (releases are not handed to the console).
    void keyEvent(int code, unsigned short modifiers);
    void textInputEvent(const std::string& typed);
    // How many log lines the panel shows; at least 2.
    void setLast(int lines);
    // Moves the part of the input line that is shown so that the cursor is in it.
    void setInputScroll();
    // Completes the input line to the names of commands, variables and aliases.
    void completeCmd();

    const std::string& getInput() const { return input; }
    int getCursor() const { return cursor; }
    int getInputScroll() const { return inputScroll; }
    bool isOverwrite() const { return overwrite; }
    int getScroll() const { return scroll; }
    int getShow() const { return show; }
    int getCharsPerLine() const { return charsPerLine; }

    // Registries
    void registerCommand(const std::string& name, Command command);
    void registerAlias(const std::string& name, const std::string& command);
    void registerVariable(const std::string& name, std::uint32_t varFlags, std::unique_ptr<Variable> value);
    const CommandRecord* findCommand(const std::string& name) const;
    const AliasRecord* findAlias(const std::string& name) const;
    VarRecord* findVar(const std::string& name);
    const VarRecord* findVar(const std::string& name) const;
    const std::vector<CommandRecord>& getCommands() const { return commands; }
    const std::vector<AliasRecord>& getAliases() const { return aliases; }
    const std::vector<VarRecord>& getVariables() const { return variables; }

    static void registerBasicCommands(Console& console);

    // Execution
    void exec(const std::string& source);
    // The same for a line the user typed: an error of one of its commands is
    // logged with an "Error: " prefix instead of ending the program, and what
    // the line still had queued is dropped.
    void execTyped(const std::string& source);
    void appendCommands(const std::string& source);
    void prependCommands(const std::string& source);
    void execute();
    void executeSingleLine(const std::string& line);
    void varCmd(VarRecord& record, const Arguments& args);
    int getAliasCount() const { return aliasCount; }

    // Queues a script file's text to run next, followed by the line that
    // announces its end, as a file nested in the one whose line runs now.
    void prependScriptFile(const std::string& name, const std::string& identity, const std::string& content);
    // The script file whose line is running, or null outside of any file.
    const ScriptFile* getRunningScriptFile() const { return runningFile.get(); }

    static void splitCommandsIntoLines(const std::string& source, std::vector<std::string>& lines);
    std::string expandLine(const std::string& line) const;
    static void tokenizeLine(const std::string& line, Arguments& args);

    void verifyRegistration(const std::string& operation, const std::string& name, bool isNull) const;

private:
    struct QueuedLine
    {
        std::string text;
        std::shared_ptr<const ScriptFile> file;
        int line = 0; // in file, counted from 1
    };

    struct NumberedLine
    {
        std::string text;
        int line;
    };
    static void splitIntoNumberedLines(const std::string& source, std::vector<NumberedLine>& lines);
    std::string closestName(const std::string& name) const;

    void print(const char* data, std::size_t size);
    void queueLines(const std::string& source, bool atFront);
    void renderLog(int height, const Font& font) const;
    void browseHistory(int step);

    bool visible;
    std::vector<char> text;
    int bufPos;
    bool bufFull;
    int scroll;
    std::uint32_t flags;

    std::vector<CommandRecord> commands;
    std::vector<VarRecord> variables;
    std::vector<AliasRecord> aliases;

    Arguments arguments;
    std::list<QueuedLine> commandQueue;
    std::shared_ptr<const ScriptFile> runningFile;
    int runningLine = 0;
    int executeDepth;
    int aliasCount;

    // Console screen
    int charsPerLine = 100;
    bool overwrite = false;
    int cursor = 0;
    int show = 10;
    std::string input;
    int inputScroll = 0;
    std::array<std::string, HISTORY_SIZE> history;
    int histCount = 0;
    int histScroll = 0;
};

// The console drawn over the frame while it is down.
class ConsoleOverlay : public FrameOverlay
{
public:
    ConsoleOverlay(Console& shown, const Font& textFont) : console(shown), font(textFont) {}
    void drawOver(std::int32_t width, std::int32_t height) const override
    {
        if (console.isVisible()) {
            console.render(width, height, font);
        }
    }

private:
    Console& console;
    const Font& font;
};

} // namespace Korvo

/*
 * Edits the console's input line and runs what was entered. Key presses move the cursor, change
 * the line, browse the history or scroll the log, while typed text arrives separately as UTF-8 and
 * goes in at the cursor. Both paths share the line and its cursor, which counts characters, so
 * byte positions are looked up from it when needed. Browsing and completion replace the whole line
 * and leave the cursor at its end.
 */
#include "console/Console.h"

#include "base/Format.h"
#include "base/Utf8.h"
#include "platform/Key.h"

#include <algorithm>

namespace Korvo {

namespace {

// The cursor and the input window count characters, as the font gives them
// cells, so editing takes or replaces every byte of a character at once.
void eraseCharacter(std::string& text, int index)
{
    const std::size_t at = Utf8::offset(text, std::size_t(index));
    // At the end of the text there is no character to measure or erase.
    if (at < text.size()) {
        text.erase(at, Utf8::characterSize(text, at));
    }
}

// Control characters, the bytes of a broken sequence and the key that
// toggles the console are never typed into the line.
bool typeable(const std::string& character)
{
    const unsigned char lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) {
        return lead >= 32 && lead < 128 && lead != '`';
    }
    // The C1 controls U+0080 to U+009F.
    return !(lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0);
}

} // namespace

void Console::keyEvent(int code, unsigned short)
{
    const int length = int(Utf8::length(input));
    switch (code) {
    case Key::BACKSPACE:
        if (cursor > 0) {
            eraseCharacter(input, cursor - 1);
            --cursor;
        }
        break;
    case Key::DELETE:
        if (cursor < length) {
            eraseCharacter(input, cursor);
        }
        break;
    case Key::LEFT:
        cursor = std::max(0, cursor - 1);
        break;
    case Key::RIGHT:
        cursor = std::min(length, cursor + 1);
        break;
    case Key::HOME:
        cursor = 0;
        break;
    case Key::END:
        cursor = length;
        break;
    case Key::INSERT:
        overwrite = !overwrite;
        break;
    case Key::PAGE_UP:
        ++scroll;
        break;
    case Key::PAGE_DOWN:
        scroll = std::max(0, scroll - 1);
        break;
    case Key::UP:
        // Stops at the oldest line still held: after 3 entered lines histScroll goes no further
        // than 3, and later no further than HISTORY_SIZE, since older lines have been overwritten.
        if (histScroll < HISTORY_SIZE && histCount - histScroll > 0) {
            browseHistory(1);
        }
        break;
    case Key::DOWN:
        if (histScroll > 0) {
            browseHistory(-1);
        }
        break;
    case Key::TAB:
        completeCmd();
        break;
    case Key::RETURN:
        if (!input.empty()) {
            // histCount keeps growing and its remainder picks the slot, so a full history
            // overwrites its oldest line.
            history[std::size_t(histCount % HISTORY_SIZE)] = input;
            ++histCount;
            histScroll = 0;
            // Echoed before it runs, so the line stands above whatever the command prints.
            print(Format("]{0}\n") << input);
            execTyped(input);
            input.clear();
            cursor = 0;
        }
        break;
    default:
        break;
    }
    setInputScroll();
}

// A histScroll of 1 means the last line entered, 0 an empty line. With 5 lines entered, a
// histScroll of 2 reads index 3, the fourth line, wrapped to the ring's size. The caller checks
// the limits first.
void Console::browseHistory(int step)
{
    histScroll += step;
    if (histScroll == 0) {
        input.clear();
    } else {
        input = history[std::size_t((histCount - histScroll) % HISTORY_SIZE)];
    }
    cursor = int(Utf8::length(input));
}

void Console::textInputEvent(const std::string& typed)
{
    for (std::size_t at = 0; at < typed.size();) {
        const std::size_t size = Utf8::characterSize(typed, at);
        const bool broken = !Utf8::wellFormed(typed, at);
        const std::string character = typed.substr(at, size);
        at += size;
        if (broken || !typeable(character)) {
            continue;
        }
        const std::size_t where = Utf8::offset(input, std::size_t(cursor));
        // At the end of the line there is nothing to replace, so overwrite mode inserts there too.
        if (overwrite && where < input.size()) {
            input.replace(where, Utf8::characterSize(input, where), character);
        } else {
            input.insert(where, character);
        }
        ++cursor;
    }
}

// At least two log rows stay, so a zero or negative count cannot collapse the panel.
void Console::setLast(int lines)
{
    show = std::max(2, lines);
}

// Picks the first character shown. One cell of the row goes to the marker in front; a cursor at
// the end needs another cell after the text, so with 80 cells and 100 characters the window starts
// at 22 and shows 78.
void Console::setInputScroll()
{
    const int cells = charsPerLine - 1;
    const int length = int(Utf8::length(input));
    if (cursor == length) {
        inputScroll = std::max(0, cursor - charsPerLine + 2);
    } else if (length <= cells) {
        inputScroll = 0;
    } else {
        // Text is left over at the right: move the window back until it is filled.
        if (length - inputScroll < cells) {
            inputScroll = length - cells;
        }
        if (cursor < inputScroll) {
            inputScroll = cursor;
        }
        // The cursor's character must be inside the window: with 79 cells and the cursor at 85,
        // the window starts at 7.
        if (cursor >= inputScroll + cells) {
            inputScroll = cursor - cells + 1;
        }
    }
}

void Console::completeCmd()
{
    if (input.empty()) {
        return;
    }
    std::vector<const std::string*> candidates;
    auto collect = [&](const auto& records) {
        for (const auto& record : records) {
            if (record.name.compare(0, input.size(), input) == 0) {
                candidates.push_back(&record.name);
            }
        }
    };
    collect(commands);
    collect(variables);
    collect(aliases);

    if (candidates.empty()) {
        return;
    }
    if (candidates.size() == 1) {
        input = *candidates.front() + " ";
    } else {
        print(Format("Searching: \"{0}\"\n") << input);
        // Starts as the whole first name and shrinks at each mismatch: "setpos" and "setvar" leave
        // 3 bytes, "set". Taking the smaller length keeps the comparison inside both names.
        std::size_t common = candidates.front()->size();
        for (const std::string* name : candidates) {
            print(Format("\t{0}\n") << *name);
            const auto differ = std::mismatch(name->begin(), name->begin() + std::min(common, name->size()),
                                              candidates.front()->begin());
            common = std::size_t(differ.first - name->begin());
        }
        // Names that part within a character share only the characters before it.
        const std::string& first = *candidates.front();
        std::size_t whole = 0;
        while (whole < common && whole + Utf8::characterSize(first, whole) <= common) {
            whole += Utf8::characterSize(first, whole);
        }
        input = first.substr(0, whole);
    }
    cursor = int(Utf8::length(input));
}

} // namespace Korvo

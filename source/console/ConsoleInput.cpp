#include "console/Console.h"

#include "base/Format.h"
#include "platform/Key.h"

#include <algorithm>

namespace Korvo {

void Console::keyEvent(int code, unsigned short)
{
    const int length = int(input.size());
    switch (code) {
    case Key::BACKSPACE:
        if (cursor > 0) {
            input.erase(std::size_t(cursor - 1), 1);
            --cursor;
        }
        break;
    case Key::DELETE:
        if (cursor < length) {
            input.erase(std::size_t(cursor), 1);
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
            history[std::size_t(histCount % HISTORY_SIZE)] = input;
            ++histCount;
            histScroll = 0;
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

void Console::browseHistory(int step)
{
    histScroll += step;
    if (histScroll == 0) {
        input.clear();
    } else {
        input = history[std::size_t((histCount - histScroll) % HISTORY_SIZE)];
    }
    cursor = int(input.size());
}

void Console::textInputEvent(const std::string& typed)
{
    for (const char c : typed) {
        // Control characters, everything beyond ASCII and the key that toggles the console.
        if (static_cast<signed char>(c) < 32 || c == '`') {
            continue;
        }
        if (overwrite && cursor < int(input.size())) {
            input[std::size_t(cursor)] = c;
        } else {
            input.insert(std::size_t(cursor), 1, c);
        }
        ++cursor;
    }
}

void Console::setLast(int lines)
{
    show = std::max(2, lines);
}

void Console::setInputScroll()
{
    const int cells = charsPerLine - 1;
    const int length = int(input.size());
    if (cursor == length) {
        inputScroll = std::max(0, cursor - charsPerLine + 2);
    } else if (length <= cells) {
        inputScroll = 0;
    } else {
        if (length - inputScroll < cells) {
            inputScroll = length - cells;
        }
        if (cursor < inputScroll) {
            inputScroll = cursor;
        }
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
        std::size_t common = candidates.front()->size();
        for (const std::string* name : candidates) {
            print(Format("\t{0}\n") << *name);
            const auto differ = std::mismatch(name->begin(), name->begin() + std::min(common, name->size()),
                                              candidates.front()->begin());
            common = std::size_t(differ.first - name->begin());
        }
        input = candidates.front()->substr(0, common);
    }
    cursor = int(input.size());
}

} // namespace Korvo

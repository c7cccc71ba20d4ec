#include "base/Utf8.h"
#include "console/Console.h"
#include "platform/Key.h"
#include "support/DrawingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Korvo;
using Korvo::Testing::DrawingFixture;
using Korvo::Testing::PrintedText;

namespace {

const Color BACKGROUND(238, 221, 0, 255);
const Color RED(255, 0, 0, 255);
const Color BLACK(0, 0, 0, 255);
// A moment of the process clock at which the cursor shows, and one at which it does not.
const long CURSOR_ON = 501;
const long CURSOR_OFF = 500;

using Row = std::pair<std::string, float>;

class ConsoleScreenTest : public ::testing::Test, public DrawingFixture
{
protected:
    ConsoleScreenTest() : console(Console::EXPAND_VARIABLES)
    {
        console.clear();
        console.setVisible(true);
    }

    // Draws a first frame, which fits the console to the screen width, then
    // presses the keys and returns what the second frame printed.
    std::vector<PrintedText> frame(int width, int height, const std::vector<int>& keys = {},
                                   long clock = CURSOR_OFF)
    {
        console.render(width, height, font, clock);
        for (int key : keys) {
            console.keyEvent(key, 0);
        }
        renderer().clear();
        console.render(width, height, font, clock);
        return printed();
    }

    // The log rows of a frame: black texts from the bottom of the log upwards.
    std::vector<PrintedText> logTexts(const std::vector<PrintedText>& texts, int height) const
    {
        std::vector<PrintedText> rows;
        for (const PrintedText& text : texts) {
            if (text.color == BLACK && text.position.y >= float(height - console.getShow() * 16)) {
                EXPECT_EQ(text.position.x, 0.0f);
                rows.push_back(text);
            }
        }
        return rows;
    }

    std::vector<Row> logRows(const std::vector<PrintedText>& texts, int height) const
    {
        std::vector<Row> rows;
        for (const PrintedText& text : logTexts(texts, height)) {
            EXPECT_EQ(text.size.x, 8.0f * float(text.text.size())) << text.text;
            rows.emplace_back(text.text, text.position.y);
        }
        return rows;
    }

    Console console;
};

} // namespace

TEST_F(ConsoleScreenTest, PanelAndBorderOfFifteenLinesOnAFullHdScreen)
{
    console.setLast(15);
    frame(1920, 1080);
    const auto quads = flatQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].vectors[0], Vector(0, 806, 0));
    EXPECT_EQ(quads[0].vectors[1].x, 1920.0f);
    EXPECT_EQ(quads[0].vectors[1].y, 274.0f);
    EXPECT_EQ(quads[0].color, BACKGROUND);
    EXPECT_EQ(quads[1].vectors[0], Vector(0, 803, 0));
    EXPECT_EQ(quads[1].vectors[1].x, 1920.0f);
    EXPECT_EQ(quads[1].vectors[1].y, 3.0f);
    EXPECT_EQ(quads[1].color, BLACK);

    console.setLast(1);
    EXPECT_EQ(console.getShow(), 2);
}

TEST_F(ConsoleScreenTest, LogRowsWrapScrollAndStopAtTheTop)
{
    struct Case
    {
        std::string name;
        std::string log;
        int width;
        int height;
        int show;
        int pageUps;
        std::vector<Row> rows; // y relative to the bottom of the log
    };
    const std::string x240(240, 'x');
    const std::vector<Case> cases = {
        {"trailing newlines are skipped", "one\ntwo\n\n\n", 800, 400, 10, 0, {{"two", 0}, {"one", 16}}},
        {"an empty line keeps its row", "a\n\nb\n", 800, 400, 10, 0, {{"b", 0}, {"a", 32}}},
        {"a long line wraps, remainder below",
         x240 + "yyyyyyyyyy\n",
         1920,
         1080,
         15,
         0,
         {{"yyyyyyyyyy", 0}, {x240, 16}}},
        {"a line of exactly one row", x240 + "\n", 1920, 1080, 15, 0, {{x240, 0}}},
        {"paging up hides the newest rows", "l1\nl2\nl3\nl4\n", 800, 400, 10, 2, {{"l2", 0}, {"l1", 16}}},
        {"the row that reaches the top is the last",
         "l1\nl2\nl3\nl4\nl5\nl6\n",
         800,
         100,
         2,
         0,
         {{"l6", 0}, {"l5", 16}, {"l4", 32}}},
        {"paged beyond the oldest row", "l1\nl2\n", 800, 400, 10, 3, {}},
        {"nothing but newlines", "\n\n\n", 800, 400, 10, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console.clear();
        console.setLast(c.show);
        console.print(c.log);
        std::vector<int> keys(std::size_t(c.pageUps), Key::PAGE_UP);
        const auto rows = logRows(frame(c.width, c.height, keys), c.height);
        const float bottom = float(c.height - c.show * 16);
        std::vector<Row> expected;
        for (const Row& row : c.rows) {
            expected.emplace_back(row.first, bottom + row.second);
        }
        EXPECT_EQ(rows, expected);
    }
}

// Fills the ring buffer more than once, so that the oldest stored line is cut
// and a line runs across the end of the buffer, and compares every row with
// the same text split and wrapped the plain way.
TEST_F(ConsoleScreenTest, LogRowsOfAWrappedRingBufferMatchTheStoredText)
{
    std::string stream;
    for (int line = 0; line < 420; ++line) {
        std::string text = "line " + std::to_string(line) + " ";
        while (text.size() < 149) {
            text += char('a' + (text.size() + std::size_t(line)) % 26);
        }
        stream += text + "\n";
    }
    ASSERT_EQ(stream.size(), 63000u); // the buffer ends 31000 characters into its second round
    console.print(stream);

    const int charsPerLine = 100;
    const int show = 430;
    const int height = show * 16 + 100;
    console.setLast(show);
    const auto rows = logTexts(frame(charsPerLine * 8, height), height);

    std::vector<std::string> expected;
    const std::string stored = stream.substr(stream.size() - Console::BUFFER_SIZE, std::string::npos);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = stored.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(stored.substr(start, end - start));
    }
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        std::vector<std::string> wrapped;
        for (std::size_t from = 0; from < line->size(); from += charsPerLine) {
            wrapped.push_back(line->substr(from, charsPerLine));
        }
        expected.insert(expected.end(), wrapped.rbegin(), wrapped.rend());
    }
    ASSERT_EQ(expected.size(), 427u);
    EXPECT_EQ(expected.back().size(), 49u); // the cut oldest line, from its first stored character

    ASSERT_EQ(rows.size(), expected.size());
    std::size_t checked = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].position.y, float(100 + 16 * int(i))) << "row " << i;
        EXPECT_EQ(rows[i].size.x, 8.0f * float(expected[i].size())) << "row " << i;
        // Rows printed early in the frame have left the text cache by now;
        // only their place and length can be checked.
        if (!rows[i].text.empty()) {
            EXPECT_EQ(rows[i].text, expected[i]) << "row " << i;
            ++checked;
        }
    }
    // The checked rows include the line that runs across the end of the
    // buffer, 31000 characters after its start: the 14th line from the oldest.
    EXPECT_GE(checked, 90u);
    EXPECT_EQ(rows.back().text, expected.back());
}

// Names in the log are UTF-8: a row holds charsPerLine characters, whatever
// their bytes, and its cells are counted by characters.
TEST_F(ConsoleScreenTest, LogRowsWrapUtf8LinesByCharacters)
{
    std::string line;
    for (int i = 0; i < 25; ++i) {
        line += "\xc3\xb8"; // ø
    }
    line += "\xf0\x9f\x98\x80\xf0\x9f\x98\x80"; // two four-byte characters
    console.print(line + "\n");
    std::vector<std::pair<std::string, float>> rows;
    for (const PrintedText& text : logTexts(frame(80, 400), 400)) {
        EXPECT_EQ(text.size.x, 8.0f * float(Utf8::length(text.text))) << text.text;
        rows.emplace_back(text.text, text.position.y);
    }
    const std::string ten = Utf8::prefix(line, 10);
    const float bottom = float(400 - 160);
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, float>>{
                        {line.substr(2 * 20), bottom}, {ten, bottom + 16}, {ten, bottom + 32}}));
}

// When the ring has run over the middle of a character, its remaining bytes
// are dropped from the oldest row instead of shown as marks.
TEST_F(ConsoleScreenTest, TheOldestRowStartsAtAWholeCharacter)
{
    std::string stream = "x\xc3\xa9"
                         "aaaaa\n";
    for (int i = 0; i < 319; ++i) {
        stream += std::string(99, 'f') + "\n";
    }
    stream += std::string(92, 'f') + "\n";
    ASSERT_EQ(stream.size(), std::size_t(Console::BUFFER_SIZE) + 2); // the oldest byte is the \xa9
    console.print(stream);
    const int show = 330;
    const int height = show * 16 + 100;
    console.setLast(show);
    const auto rows = logTexts(frame(800, height), height);
    ASSERT_EQ(rows.size(), 321u);
    EXPECT_EQ(rows.back().text, "aaaaa");
}

TEST_F(ConsoleScreenTest, AUtf8InputIsShownAndScrolledByCharacters)
{
    std::string typed;
    for (int i = 0; i < 4; ++i) {
        typed += "\xc3\x86r\xc3\xb8"; // Ærø, 12 characters on a screen of 10 cells
    }
    console.textInputEvent(typed);
    std::vector<std::pair<std::string, float>> texts;
    for (const PrintedText& text : frame(80, 400, {Key::END}, CURSOR_ON)) {
        if (text.position.y == float(400 - 160 - 32)) {
            texts.emplace_back(text.text, text.position.x);
        }
    }
    EXPECT_EQ(console.getInputScroll(), 4);
    EXPECT_EQ(texts, (std::vector<std::pair<std::string, float>>{{"<" + typed.substr(7), 0}, {"_", 72}}));
}

TEST_F(ConsoleScreenTest, SeparatorShowsWhetherTheLogIsScrolledBack)
{
    console.setLast(15);
    console.print("something\n");
    auto separator = [&](const std::vector<PrintedText>& texts) {
        for (const PrintedText& text : texts) {
            if (text.color == RED) {
                EXPECT_EQ(text.position, Vector(0, 1080 - 240 - 16, 0));
                return text.text;
            }
        }
        return std::string("none");
    };
    EXPECT_EQ(separator(frame(1920, 1080)), std::string(240, '='));
    EXPECT_EQ(separator(frame(1920, 1080, {Key::PAGE_UP})), std::string(240, '^'));
    console.print("new output\n");
    EXPECT_EQ(console.getScroll(), 0);
    EXPECT_EQ(separator(frame(1920, 1080)), std::string(240, '='));
}

TEST_F(ConsoleScreenTest, InputLineWithPromptAndBlinkingCursor)
{
    console.textInputEvent("hello");
    struct Case
    {
        std::string name;
        long clock;
        std::vector<int> keys;
        std::vector<std::pair<std::string, float>> texts; // below the log: text and x
    };
    const std::vector<Case> cases = {
        {"insert cursor after the text", CURSOR_ON, {Key::END}, {{"]hello", 0}, {"_", 48}}},
        {"hidden for half a second", CURSOR_OFF, {Key::END}, {{"]hello", 0}}},
        {"overwrite cursor", CURSOR_ON, {Key::INSERT, Key::HOME}, {{"]hello", 0}, {"\u2588", 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, float>> texts;
        for (const PrintedText& text : frame(800, 400, c.keys, c.clock)) {
            if (text.position.y == float(400 - 160 - 32)) {
                EXPECT_EQ(text.color, BLACK);
                texts.emplace_back(text.text, text.position.x);
            }
        }
        EXPECT_EQ(texts, c.texts);
    }
}

TEST_F(ConsoleScreenTest, ALongInputIsShownFromItsScrollPosition)
{
    console.textInputEvent("abcdefghijklmno"); // 15 characters on a screen of 10 cells
    std::vector<std::pair<std::string, float>> texts;
    for (const PrintedText& text : frame(80, 400, {Key::END}, CURSOR_ON)) {
        if (text.position.y == float(400 - 160 - 32)) {
            texts.emplace_back(text.text, text.position.x);
        }
    }
    EXPECT_EQ(console.getInputScroll(), 7);
    EXPECT_EQ(texts, (std::vector<std::pair<std::string, float>>{{"<hijklmno", 0}, {"_", 72}}));
}

TEST_F(ConsoleScreenTest, WidthChangesRefitTheLineAndResetTheScroll)
{
    console.print("text\n");
    console.render(800, 400, font, CURSOR_OFF);
    EXPECT_EQ(console.getCharsPerLine(), 100);
    console.keyEvent(Key::PAGE_UP, 0);
    console.render(800, 400, font, CURSOR_OFF);
    EXPECT_EQ(console.getScroll(), 1);
    console.render(80, 400, font, CURSOR_OFF);
    EXPECT_EQ(console.getCharsPerLine(), 10);
    EXPECT_EQ(console.getScroll(), 0);
    console.render(5, 400, font, CURSOR_OFF);
    EXPECT_EQ(console.getCharsPerLine(), 1);
}

TEST_F(ConsoleScreenTest, AHiddenConsoleDrawsNothing)
{
    console.print("text\n");
    console.setVisible(false);
    console.render(800, 400, font, CURSOR_ON);
    EXPECT_TRUE(renderer().calls().empty());
}

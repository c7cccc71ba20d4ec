/*
 * Types into a text box through the desktop and checks which characters it keeps, how backspace
 * removes them and how the result is drawn. Input passes two stages: characters that are not
 * allowed are dropped first, then the rest is taken whole or refused whole, depending on whether
 * it fits the maximum length. Lengths count characters and not bytes, so most tests use UTF-8 text
 * in which the two differ. Typed text and key presses are separate events, and only the first adds
 * characters.
 */
#include "gui/TextBox.h"
#include "gui/Desktop.h"
#include "platform/Key.h"
#include "support/DrawingFixture.h"

#include "GuiTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvo;
using namespace Korvo::Testing;

namespace {

// Limits the ASCII characters only; visible characters beyond ASCII are taken although they are
// not listed here.
const std::string LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Builds a key press, or a release if the flag is set.
KeyPressEvent key(std::int32_t code, bool released = false)
{
    return KeyPressEvent(code, released, 0);
}

} // namespace

TEST(TextBox, TakesOnlyAllowedCharactersUpToItsMaximumLength)
{
    struct Case
    {
        std::vector<std::string> typed;
        std::string text;
    };
    // Some literals are split because a hex escape runs on over any hex digit after it, and b, c
    // and d are such digits. The text with a zero byte passes its length, as it would otherwise
    // end at the zero. In the last case a character's two bytes arrive in separate events; they
    // are not joined, and both are dropped.
    const Case cases[] = {
        {{"Ab1c"}, "Abc"},
        {{"9", "x", " ", "y"}, "xy"},
        // What does not fit is refused whole, never cut.
        {{"abcdefgh", "ijk"}, "abcdefgh"},
        {{"abcdefghij", "k"}, "abcdefghij"},
        {{"abcdefgh", "i1j"}, "abcdefghij"},
        // Beyond ASCII every visible character counts as one.
        {{"caf\xc3\xa9s"}, "caf\xc3\xa9s"},
        {{"\xc5\xbd", "\xc5\xbd\xc5\xbd\xc5\xbd\xc5\xbd\xc5\xbd\xc5\xbd\xc5\xbd\xc5\xbd\xc5\xbd"},
         "\xc5\xbd\xc5\xbd\xc5\xbd\xc5\xbd\xc5\xbd\xc5\xbd\xc5\xbd\xc5\xbd\xc5\xbd\xc5\xbd"},
        {{"\xf0\x9f\x98\x80x"}, "\xf0\x9f\x98\x80x"},
        // Controls, invisible marks and broken sequences are not characters of a name.
        {{std::string("a\0b", 3)}, "ab"},
        {{"a\xe2\x80\x8b\xe2\x80\xae"
          "b\xc2\x85"},
         "ab"},
        {{"a\xc3", "\xa9"
                   "b\xc0\xaf"
                   "c\xed\xa0\x80"
                   "d"},
         "abcd"},
    };
    for (const Case& c : cases) {
        Gui::Desktop desktop;
        Gui::Textbox& box = desktop.add<Gui::Textbox>();
        // The last three arguments are the width in characters, the maximum length and the allowed
        // characters. The width of 14 leaves room beyond the ten characters that may be typed.
        box.setPosition(370, 252, 14, 10, LETTERS);
        for (const std::string& text : c.typed) {
            desktop.textInputEvent(TextInputEvent(text));
        }
        EXPECT_EQ(box.getText(), c.text) << c.typed[0];
    }
}

TEST(TextBox, BackspaceRemovesTheLastCharacterOncePerPressEvenWhenFull)
{
    Gui::Desktop desktop;
    Gui::Textbox& box = desktop.add<Gui::Textbox>();
    box.setPosition(0, 100, 14, 3, LETTERS);
    desktop.textInputEvent(TextInputEvent("abc"));
    desktop.textInputEvent(TextInputEvent("d"));
    // A letter key adds nothing, as characters come only from text input, and the delete key
    // removes nothing.
    desktop.keyEvent(key('x'));
    desktop.keyEvent(key(Key::DELETE));
    EXPECT_EQ(box.getText(), "abc");

    desktop.keyEvent(key(Key::BACKSPACE));
    // The release must not remove a second character.
    desktop.keyEvent(key(Key::BACKSPACE, true));
    EXPECT_EQ(box.getText(), "ab");
    desktop.textInputEvent(TextInputEvent("y"));
    EXPECT_EQ(box.getText(), "aby");
    // Five presses on three characters also check that backspace on an empty box does nothing.
    for (int i = 0; i < 5; ++i) {
        desktop.keyEvent(key(Key::BACKSPACE));
    }
    EXPECT_EQ(box.getText(), "");

    desktop.textInputEvent(TextInputEvent("q"));
    box.flush();
    EXPECT_EQ(box.getText(), "");
    desktop.textInputEvent(TextInputEvent("q"));
    // Placing the box again empties it, just as flush() does.
    box.setPosition(0, 100, 14, 3, LETTERS);
    EXPECT_EQ(box.getText(), "");
    EXPECT_EQ(box.getType(), Gui::Control::Type::Textbox);
}

TEST(TextBox, BackspaceTakesAWholeCharacterAndATooLongTextIsReported)
{
    Gui::Desktop desktop;
    Gui::Textbox& box = desktop.add<Gui::Textbox>();
    box.setPosition(0, 100, 14, 4, LETTERS);
    std::vector<std::string> refused;
    box.addRefusalListener([&refused](const std::string& text) { refused.push_back(text); });
    // Z with caron (2 bytes), a, e acute (2), a grinning face (4 bytes).
    desktop.textInputEvent(TextInputEvent("\xc5\xbd"
                                          "a\xc3\xa9\xf0\x9f\x98\x80"));
    // The text is 9 bytes but only 4 characters, so it exactly fits the maximum of 4.
    EXPECT_TRUE(refused.empty());
    desktop.textInputEvent(TextInputEvent("b\xe2\x80\x8b"));
    EXPECT_EQ(refused, std::vector<std::string>{"b"}) << "what was typed, without the invisible mark";
    // Each backspace removes all bytes of one character, here 4, 2, 1 and 2. The last entry is a
    // press on the empty box.
    const std::string after[] = {"\xc5\xbd"
                                 "a\xc3\xa9",
                                 "\xc5\xbd"
                                 "a",
                                 "\xc5\xbd", "", ""};
    for (const std::string& text : after) {
        desktop.keyEvent(key(Key::BACKSPACE));
        EXPECT_EQ(box.getText(), text);
    }
    // Nothing that goes in, nothing refused.
    desktop.textInputEvent(TextInputEvent("12"));
    // Digits are not allowed, so nothing is left to add, and the listener is not called for an
    // empty remainder.
    EXPECT_EQ(refused.size(), 1u);
}

TEST(TextBoxDrawing, SunkenWhiteFieldWithTheTextAndACursor)
{
    DrawingFixture fixture;
    Gui::Desktop desktop;
    Gui::TextBox& box = desktop.add<Gui::TextBox>();
    box.setPosition(370, 252, 14, 10, LETTERS);
    desktop.textInputEvent(TextInputEvent("Kim"));
    fixture.renderer().clear();
    box.draw(fixture.font);

    // The frame is 14 * 8 + 12 = 124 pixels wide, and the white field lies two pixels inside it.
    EXPECT_EQ(bevels(fixture.renderer()), (std::vector<Bevel>{{370, 252, 124, 22, true}}));
    EXPECT_EQ(boxes(fixture.flatQuads()), (std::vector<Box>{{372, 233, 120, 17, Color::WHITE}}));
    const auto texts = fixture.printed();
    ASSERT_EQ(texts.size(), 1u);
    // The underscore is the cursor; it is drawn after the text and is not part of getText().
    EXPECT_EQ(texts[0].text, "Kim_");
    EXPECT_EQ(texts[0].position, Vector(372, 234, 0));
    EXPECT_EQ(texts[0].color, Color::BLACK);
}

TEST(TextBoxDrawing, AUtf8NameIsAsWideAsItHasCharacters)
{
    DrawingFixture fixture;
    Gui::Desktop desktop;
    Gui::TextBox& box = desktop.add<Gui::TextBox>();
    box.setPosition(370, 252, 14, 10, LETTERS);
    desktop.textInputEvent(TextInputEvent("\xc5\xbd"
                                          "ofie"));
    fixture.renderer().clear();
    box.draw(fixture.font);
    const auto texts = fixture.printed();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "\xc5\xbd"
                             "ofie_");
    // Five letters and the cursor are 6 characters of 8 pixels, so 48. Counting the 7 bytes would
    // give 56.
    EXPECT_EQ(texts[0].size, Vector(48, 16, 0));
}

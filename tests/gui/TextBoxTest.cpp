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

const std::string LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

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
    const Case cases[] = {
        {{"Ab1c"}, "Abc"},
        {{"9", "x", " ", "y"}, "xy"},
        {{"abcdefgh", "ijk"}, "abcdefghij"},
        {{"abcdefghij", "k"}, "abcdefghij"},
        // Letters from outside the plain character set are dropped whole.
        {{"caf\xc3\xa9s"}, "cafs"},
        {{std::string("a\0b", 3)}, "ab"},
    };
    for (const Case& c : cases) {
        Gui::Desktop desktop;
        Gui::Textbox& box = desktop.add<Gui::Textbox>();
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
    desktop.textInputEvent(TextInputEvent("abcd"));
    desktop.keyEvent(key('x'));
    desktop.keyEvent(key(Key::DELETE));
    EXPECT_EQ(box.getText(), "abc");

    desktop.keyEvent(key(Key::BACKSPACE));
    desktop.keyEvent(key(Key::BACKSPACE, true));
    EXPECT_EQ(box.getText(), "ab");
    desktop.textInputEvent(TextInputEvent("yz"));
    EXPECT_EQ(box.getText(), "aby");
    for (int i = 0; i < 5; ++i) {
        desktop.keyEvent(key(Key::BACKSPACE));
    }
    EXPECT_EQ(box.getText(), "");

    desktop.textInputEvent(TextInputEvent("q"));
    box.flush();
    EXPECT_EQ(box.getText(), "");
    desktop.textInputEvent(TextInputEvent("q"));
    box.setPosition(0, 100, 14, 3, LETTERS);
    EXPECT_EQ(box.getText(), "");
    EXPECT_EQ(box.getType(), Gui::Control::Type::Textbox);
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

    EXPECT_EQ(bevels(fixture.renderer()), (std::vector<Bevel>{{370, 252, 124, 22, true}}));
    EXPECT_EQ(boxes(fixture.flatQuads()), (std::vector<Box>{{372, 233, 120, 17, Color::WHITE}}));
    const auto texts = fixture.printed();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Kim_");
    EXPECT_EQ(texts[0].position, Vector(372, 234, 0));
    EXPECT_EQ(texts[0].color, Color::BLACK);
}

/*
 * Tests how a Desktop passes events, updates and drawing on to its controls, and how it maps
 * window pixels to control-area pixels. Probe controls write what reaches them into a journal
 * shared by the test, which shows both the order and the converted coordinates. The scale tests
 * lay the desktop out for several window sizes and click real buttons through the same mapping,
 * which windowPixel inverts.
 */
#include "gui/Desktop.h"
#include "base/math/Matrix.h"
#include "gui/Button.h"
#include "gui/Label.h"
#include "gui/TextBox.h"
#include "support/DrawingFixture.h"

#include "GuiTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace Korvo;
using namespace Korvo::Testing;

namespace {

// Records what reaches it, to see the desktop's routing.
class Probe : public Gui::Control
{
public:
    // The desktop passes itself as the owner; add takes just the remaining arguments. The journal
    // is kept by reference and has to outlive the probe, so tests declare it before the desktop.
    Probe(Gui::Desktop& owner, std::vector<std::string>& journal, std::string probeName)
        : Control(owner), log(journal), name(std::move(probeName))
    {
    }

    // A probe has no type of its own and borrows an existing one.
    Type getType() const override { return Type::Label; }
    // Can write although it is const, because the log member is a reference.
    void draw(const Font&) const override { log.push_back(name + " draw"); }
    void update(float elapsed) override { log.push_back(name + " update " + std::to_string(elapsed)); }
    // The code is written as a decimal number, so 'x' appears as 120.
    void keyEvent(const KeyPressEvent& e) override { log.push_back(name + " key " + std::to_string(e.code)); }
    void textInputEvent(const TextInputEvent& e) override { log.push_back(name + " text " + e.text); }
    void mouseButtonEvent(const MouseButtonEvent& e) override { log.push_back(name + " button" + at(e)); }
    void mouseMotionEvent(const MouseMotionEvent& e) override { log.push_back(name + " motion" + at(e)); }
    void mouseWheelEvent(const MouseWheelEvent& e) override
    {
        log.push_back(name + " wheel" + at(e) + " " + std::to_string(e.amountY));
    }

private:
    static std::string at(const MouseEvent& e)
    {
        return " " + std::to_string(e.x) + "," + std::to_string(e.y);
    }

    std::vector<std::string>& log;
    std::string name;
};

} // namespace

TEST(Desktop, EveryEventReachesEveryControlInCreationOrderMouseInControlAreaPixels)
{
    std::vector<std::string> log;
    Gui::Desktop desktop;
    // The last two numbers are the translation, subtracted from each mouse position: 612,384
    // arrives as 500,350.
    desktop.screenSize(1024, 768, 112, 34);
    desktop.add<Probe>(log, "a");
    desktop.add<Probe>(log, "b");

    desktop.update(0.5f);
    desktop.keyEvent(KeyPressEvent('x', false, 0));
    desktop.textInputEvent(TextInputEvent("hi"));
    desktop.mouseButtonEvent(press(112, 34));
    // Left of the area, so x turns negative: 100 - 112 = -12. The probes still get it, since
    // deciding what lies inside is left to each control.
    desktop.mouseMotionEvent(move(100, 800));
    desktop.mouseWheelEvent(wheel(612, 384, -2));

    const std::vector<std::string> expected = {
        "a update 0.500000", "b update 0.500000", "a key 120",          "b key 120",
        "a text hi",         "b text hi",         "a button 0,0",       "b button 0,0",
        "a motion -12,766",  "b motion -12,766",  "a wheel 500,350 -2", "b wheel 500,350 -2",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(desktop.getControls().size(), 2u);
}

TEST(Desktop, ThereIsNoFocusTwoTextBoxesBothTakeTheTyping)
{
    Gui::Desktop desktop;
    Gui::Textbox& first = desktop.add<Gui::Textbox>();
    Gui::TextBox& second = desktop.add<Gui::TextBox>();
    first.setPosition(0, 100, 10, 10, "abc");
    second.setPosition(0, 50, 10, 10, "bcd");
    // Lies in the first box only (x 0..9, y 91..100), yet the second takes the typing too. Each
    // keeps just the characters of its own set, so "abcd" loses a different letter in each.
    desktop.mouseButtonEvent(press(5, 95));
    desktop.textInputEvent(TextInputEvent("abcd"));
    EXPECT_EQ(first.getText(), "abc");
    EXPECT_EQ(second.getText(), "bcd");
}

TEST(Desktop, AControlAddedByAListenerJoinsWithoutBreakingTheWalk)
{
    Gui::Desktop desktop;
    Gui::Button& button = desktop.add<Gui::Button>();
    button.setPosition(0, 20, 20, 20);
    int added = 0;
    button.addPressListener([&](Gui::Button&, bool down) {
        // Adds the controls while the desktop is still handing the press to its list, so the walk
        // has to survive the list growing.
        if (down) {
            // Enough controls to make the desktop's list grow its storage.
            for (int i = 0; i < 100; ++i) {
                desktop.add<Gui::Label>();
                ++added;
            }
        }
    });
    desktop.mouseButtonEvent(press(5, 5));
    EXPECT_EQ(added, 100);
    EXPECT_EQ(desktop.getControls().size(), 101u);
}

TEST(Desktop, DrawsTheBackgroundThenTheControlsInTheTranslatedView)
{
    DrawingFixture fixture;
    std::vector<std::string> log;
    Gui::Desktop desktop;
    desktop.screenSize(1920, 1080, 560, 190);
    desktop.add<Probe>(log, "a");
    desktop.add<Probe>(log, "b");
    desktop.draw(fixture.font);

    EXPECT_EQ(log, (std::vector<std::string>{"a draw", "b draw"}));
    const auto& calls = fixture.renderer().calls();
    ASSERT_GE(calls.size(), 3u);
    // The background has to come before the first view matrix, as it covers the window from its
    // own origin and not the translated area.
    EXPECT_EQ(calls[0].operation, "quadXY");
    EXPECT_EQ(calls[0].vectors[0], Vector(0, 0, 0));
    EXPECT_EQ(calls[0].vectors[1].x, 1920.0f);
    EXPECT_EQ(calls[0].vectors[1].y, 1080.0f);
    EXPECT_EQ(calls[0].color, Color(192, 192, 192, 255));
    const auto views = fixture.renderer().calls("setViewMatrix");
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].matrix, Matrix::translate(560, 190, 0));
    // The view is put back at the end, so that later drawing is not shifted.
    EXPECT_EQ(views[1].matrix, Matrix::IDENTITY);
    EXPECT_EQ(calls.back().operation, "setViewMatrix");
}

namespace {

// The window pixel whose centre lies in the middle of control-area pixel a.
int windowPixel(int translation, float scale, int a)
{
    // The half pixel aims at the middle: area pixel 350 at translation 396 and scale 1.375 gives
    // 877.9, so window pixel 877. It must be floor, not a plain cast, because results can be
    // negative: -74 + (-50 + 0.5) = -123.5 belongs to pixel -124, not -123.
    return int(std::floor(float(translation) + scale * (float(a) + 0.5f)));
}

} // namespace

TEST(DesktopScale, TheMenuGrowsToFitTheWindowAndTheMouseFollows)
{
    // The menu's drawn rectangle: x 10..809, y -68..695.
    struct Case
    {
        int width;
        int height;
        float scale;
        int trX;
        int trY;
    };
    // The tighter side decides the scale and the menu's centre (410, 314) goes to the window's
    // centre. For 1920 x 1080, 1080 / 764 = 1.41 goes down to 1.375, then 960 - 410 * 1.375 =
    // 396.25 gives 396 and 540 - 314 * 1.375 = 108.25 gives 108.
    const Case cases[] = {
        {640, 480, 1.0f, -90, -74},     // too small: never below 1
        {800, 600, 1.0f, -10, -14},     // the old size
        {1024, 768, 1.0f, 102, 70},     // just fits, not yet 1 1/8
        {1600, 900, 1.125f, 338, 96},   // eighths below 2
        {1920, 1080, 1.375f, 396, 108}, // the common screen
        {2560, 1440, 1.875f, 511, 131}, // almost 2
        {3840, 2160, 2.0f, 1100, 452},  // whole from 2 on
        {7680, 4320, 5.0f, 1790, 590},  // height bound: 4320 / 764 = 5.65
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Gui::Desktop desktop;
        desktop.layout(c.width, c.height, 10, -68, 800, 764);
        // Exact comparison works because eighths have an exact float value.
        EXPECT_EQ(desktop.getScale(), c.scale);
        EXPECT_EQ(desktop.getTrX(), c.trX);
        EXPECT_EQ(desktop.getTrY(), c.trY);
        EXPECT_EQ(desktop.getScreenWidth(), c.width);

        // The play button, the add-player button and a 17 x 17 one: a click
        // just inside each corner hits it, one area pixel outside misses.
        struct Area
        {
            int x, y, width, height;
        };
        // The areas must not overlap: earlier buttons stay on the desktop, and their listeners
        // refer to a counter that ended with its round.
        for (const Area& area : {Area{350, 0, 150, 50}, Area{200, 253, 80, 25}, Area{307, 560, 17, 17}}) {
            int clicks = 0;
            Gui::Button& button = desktop.add<Gui::Button>();
            button.setPosition(area.x, area.y, area.width, area.height);
            button.addClickListener([&clicks](Gui::Button&) { ++clicks; });
            const int left = area.x;
            // Last column and lowest row inside, as y grows upwards: the first area spans x
            // 350..499 and y -49..0.
            const int right = area.x + area.width - 1;
            const int top = area.y;
            const int bottom = area.y - area.height + 1;
            for (const auto& [ax, ay, hit] :
                 {std::tuple{left, top, true}, std::tuple{right, bottom, true},
                  std::tuple{left - 1, top, false}, std::tuple{right, bottom - 1, false}}) {
                const int wx = windowPixel(c.trX, c.scale, ax);
                const int wy = windowPixel(c.trY, c.scale, ay);
                // Converting back must give exactly the pixel started from, for the misses too.
                EXPECT_EQ(desktop.toAreaX(wx), ax);
                EXPECT_EQ(desktop.toAreaY(wy), ay);
                // The counter runs on over the four points, so only the difference tells whether
                // this click hit.
                const int before = clicks;
                desktop.mouseButtonEvent(press(wx, wy));
                desktop.mouseButtonEvent(release(wx, wy));
                EXPECT_EQ(clicks - before, hit ? 1 : 0) << "area " << ax << "," << ay;
            }
        }
    }
}

TEST(DesktopScale, DrawsInTheScaledViewAndExplainsWhatTheMouseIsOver)
{
    DrawingFixture fixture;
    Gui::Desktop desktop;
    desktop.layout(1920, 1080, 10, -68, 800, 764);
    Gui::Button& play = desktop.add<Gui::Button>();
    play.setCaption("Play").setPosition(350, 0, 150, 50);
    play.setHelp("Start the match");
    Gui::Label& silent = desktop.add<Gui::Label>();
    // Covers x 340..539 and y -69..10, so it surrounds the button, and it is added later. Its
    // empty help must not hide the button's.
    silent.setPosition(340, 10, 200, 80);
    desktop.draw(fixture.font);
    const auto views = fixture.renderer().calls("setViewMatrix");
    ASSERT_EQ(views.size(), 2u);
    // The translation is in window pixels and not scaled itself, the same mapping as in
    // windowPixel.
    EXPECT_EQ(views[0].matrix, Matrix::translate(396, 108, 0) * Matrix::scale(1.375f, 1.375f, 1.0f));

    EXPECT_EQ(desktop.getHelp(), "") << "the mouse has not been seen";
    // Over the button, which lies on a label that explains nothing.
    desktop.mouseMotionEvent(move(windowPixel(396, 1.375f, 400), windowPixel(108, 1.375f, -10), false));
    EXPECT_EQ(desktop.getHelp(), "Start the match");
    // Column 345 is on the label but left of the button, so the earlier help has to go away.
    desktop.mouseMotionEvent(move(windowPixel(396, 1.375f, 345), windowPixel(108, 1.375f, -10), false));
    EXPECT_EQ(desktop.getHelp(), "");
}

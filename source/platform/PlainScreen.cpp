/*
 * Draws a title and a hint centred across the window and waits for Escape. Closing only marks the
 * screen; MainLoop pops it after the pass, and with nothing beneath it the loop ends.
 */
#include "platform/PlainScreen.h"

#include "platform/Event.h"
#include "platform/Font.h"
#include "platform/Key.h"
#include "platform/Video.h"
#include "renderer/Renderer.h"

namespace Korvo {

namespace {

const Color BACKGROUND(24, 32, 56, 255);
const Color TITLE(238, 221, 0, 255);
const Color HINT(200, 200, 210, 255);
const char* const NAME = "Korvo";
const char* const HINT_TEXT = "Press ` for the console, Escape to quit";

} // namespace

PlainScreen::PlainScreen(const Video& screenVideo, const Font& textFont) : video(screenVideo), font(textFont)
{
}

void PlainScreen::keyEvent(const KeyPressEvent& event)
{
    // Acts on the press alone, so letting go of an Escape pressed earlier does not close the
    // screen.
    if (!event.released && event.code == Key::ESCAPE) {
        close();
    }
}

void PlainScreen::render() const
{
    const float width = float(video.getScreen().clientWidth);
    const float height = float(video.getScreen().clientHeight);
    globRenderer->clearBuffers();
    globRenderer->quadXY(Vector(0, 0, 0), Vector(width, height, 0), BACKGROUND);

    // Sizes follow the window height: at 480 the title is 60 high and the hint 12, placed at 240 -
    // 24 = 216.
    const float titleSize = height / 8;
    font.print((width - Font::getTextWidth(NAME, titleSize)) / 2, height / 2, 0, TITLE, NAME, titleSize);
    const float hintSize = height / 40;
    font.print((width - Font::getTextWidth(HINT_TEXT, hintSize)) / 2, height / 2 - 2 * hintSize, 0, HINT,
               HINT_TEXT, hintSize);
}

} // namespace Korvo

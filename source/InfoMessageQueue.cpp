/*
 * Holds timed messages in order of arrival and draws them as stacked lines, oldest first. One
 * renderer shows a single player's messages, the other shows them all, optionally with names; both
 * draw through renderLine.
 */
#include "InfoMessageQueue.h"

#include "Font.h"
#include "renderer/Renderer.h"

namespace Korvo {

namespace {

// Two pixels more than the bar drawn by renderLine, which leaves a gap between lines.
const int LINE_HEIGHT = 16;
const Color BAR_COLOUR(0, 0, 255, 178);

} // namespace

InfoMessageQueue::InfoMessageQueue(float messageLifetime) : lifetime(messageLifetime) {}

void InfoMessageQueue::add(const Player& player, const std::string& text)
{
    // The player's address is kept, so the player must neither move in memory nor die before the
    // message expires.
    messages.push_back({&player, text, lifetime});
}

void InfoMessageQueue::update(float elapsedTime)
{
    for (Message& message : messages) {
        message.remaining -= elapsedTime;
    }
    // Every message lives equally long, so they expire in the order they came.
    while (!messages.empty() && messages.front().remaining < 0.0f) {
        messages.pop_front();
    }
}

void InfoMessageQueue::renderPlayerMessages(const Player& player, const View& view, const Font& font) const
{
    int y = view.y + view.height - 24;
    for (const Message& message : messages) {
        if (message.player == &player) {
            renderLine(view.x + 4, y, message.text, font);
            // y moves on just for drawn lines, so other players' messages leave no gaps. With
            // view.y 0 and height 600 the lines sit at 576, 560 and so on.
            y -= LINE_HEIGHT;
        }
    }
}

void InfoMessageQueue::renderAllMessages(const View& view, int offset, const NameOf& nameOf,
                                         const Font& font) const
{
    int y = view.y + view.height - offset;
    for (const Message& message : messages) {
        // An empty nameOf is allowed and gives the bare text.
        const std::string line = nameOf ? nameOf(*message.player) + ": " + message.text : message.text;
        renderLine(view.x + 4, y, line, font);
        y -= LINE_HEIGHT;
    }
}

void InfoMessageQueue::renderLine(int x, int y, const std::string& text, const Font& font)
{
    if (globRenderer == nullptr) {
        return;
    }
    globRenderer->setBlendFunc(Renderer::BlendFunc::SrcAlpha);
    globRenderer->quadXY(Vector(float(x), float(y + 1), 0.0f), Vector(8.0f * float(text.size()), 14.0f, 0.0f),
                         BAR_COLOUR);
    // Blending is set back before the text is printed.
    globRenderer->setBlendFunc(Renderer::BlendFunc::None);
    font.print(x, y, Color::YELLOW, text);
}

} // namespace Korvo

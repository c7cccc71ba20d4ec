#pragma once

#include "world/InfoMessageQueue.h"

#include <string>

namespace Korvo {

class Font;
class Player;
class Renderer;

// Draws the round's info messages as yellow lines on translucent blue bars.
class InfoMessageRenderer
{
public:
    using View = InfoMessageQueue::View;
    using NameOf = InfoMessageQueue::NameOf;

    InfoMessageRenderer(Renderer& target, const Font& textFont) : renderer(target), font(textFont) {}

    // The player's own messages, oldest first, from just below the top of its view.
    void renderPlayerMessages(const InfoMessageQueue& queue, const Player& player, const View& view) const;
    // Every message as "name: text", oldest first, the first line offset pixels
    // below the top of the view; without nameOf the texts alone.
    void renderAllMessages(const InfoMessageQueue& queue, const View& view, int offset,
                           const NameOf& nameOf) const;

    // One line: the text in yellow on a translucent blue bar.
    void renderLine(int x, int y, const std::string& text) const;

private:
    Renderer& renderer;
    const Font& font;
};

} // namespace Korvo

#pragma once

#include "view/HudLayout.h"
#include "world/InfoMessageQueue.h"

#include <string>
#include <vector>

namespace Korvo {

class Font;
class Player;
class Renderer;

// Draws the round's info messages as yellow lines on translucent blue bars,
// every measure multiplied by the HUD's scale (ViewTuning::hudScale).
class InfoMessageRenderer
{
public:
    using View = InfoMessageQueue::View;
    using NameOf = InfoMessageQueue::NameOf;

    InfoMessageRenderer(Renderer& target, const Font& textFont, int hudScale = 1)
        : renderer(target), font(textFont), scale(hudScale)
    {
    }

    // The player's own messages, oldest first, from just below the top of its view.
    void renderPlayerMessages(const InfoMessageQueue& queue, const Player& player, const View& view,
                              const HudLayout& layout = HudLayout()) const;
    // Every message as "name: text", oldest first, the first line offset pixels
    // (at scale 1) below the top of the view; without nameOf the texts alone.
    void renderAllMessages(const InfoMessageQueue& queue, const View& view, int offset, const NameOf& nameOf,
                           const HudLayout& layout = HudLayout()) const;
    // In both, the lines end at the view's right edge, and the whole column
    // moves down as far as it takes to keep clear of the boxes of the layout.

    // One line: the text in yellow on a translucent blue bar.
    void renderLine(int x, int y, const std::string& text) const;

private:
    void renderColumn(std::vector<std::string> lines, const View& view, int top,
                      const HudLayout& layout) const;

    Renderer& renderer;
    const Font& font;
    int scale;
};

} // namespace Korvo

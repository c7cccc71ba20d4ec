/*
 * Lays messages of the queue out as a column of bars with text, going down from a given height in
 * a view. The two public column methods choose and word the lines and set the top; renderColumn()
 * then cuts the lines to the view, asks the layout for a free height and hands them to
 * renderLine() one by one.
 */
#include "view/InfoMessageRenderer.h"

#include "base/Color.h"
#include "base/Utf8.h"
#include "platform/Font.h"
#include "renderer/Renderer.h"
#include "view/ViewTuning.h"

#include <algorithm>
#include <utility>

namespace Korvo {

namespace {

// From the left edge of the view to the first character.
const int MARGIN = 4;
const Color BAR_COLOUR(0, 0, 255, 178);

} // namespace

void InfoMessageRenderer::renderPlayerMessages(const InfoMessageQueue& queue, const Player& player,
                                               const View& view, const HudLayout& layout) const
{
    std::vector<std::string> lines;
    for (const InfoMessageQueue::Message& message : queue.getMessages()) {
        // Compared by address: the player passed must be the very object the message points to,
        // not a copy.
        if (message.player == &player) {
            lines.push_back(message.text);
        }
    }
    renderColumn(std::move(lines), view, view.y + view.height - 24 * scale, layout);
}

void InfoMessageRenderer::renderAllMessages(const InfoMessageQueue& queue, const View& view, int offset,
                                            const NameOf& nameOf, const HudLayout& layout) const
{
    std::vector<std::string> lines;
    for (const InfoMessageQueue::Message& message : queue.getMessages()) {
        lines.push_back(nameOf ? nameOf(*message.player) + ": " + message.text : message.text);
    }
    renderColumn(std::move(lines), view, view.y + view.height - offset * scale, layout);
}

void InfoMessageRenderer::renderColumn(std::vector<std::string> lines, const View& view, int top,
                                       const HudLayout& layout) const
{
    // A line longer than its view would run into the next view's messages;
    // it is cut between characters, never inside one.
    const int cell = ViewTuning::TEXT_CELL_WIDTH * scale;
    const int lineHeight = ViewTuning::MESSAGE_LINE_HEIGHT * scale;
    const int x = view.x + MARGIN * scale;
    // Whole characters between the margin and the view's right edge. A view narrower than the
    // margin gives 0, so its lines become empty instead of a negative count turning into a huge
    // one.
    const std::size_t fits = static_cast<std::size_t>(std::max(0, (view.width - MARGIN * scale) / cell));
    std::vector<ScreenBox> rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i] = Utf8::prefix(lines[i], fits);
        // Counted from the base, so clearBase() can shift the column as a whole: at a line height
        // of 16 the third row lies at -32. An empty line is 0 wide and overlaps nothing, yet keeps
        // its row.
        rows.push_back({x, -lineHeight * static_cast<int>(i),
                        cell * static_cast<int>(Font::printedLength(lines[i])), lineHeight});
    }
    int y = layout.clearBase(top, rows);
    for (const std::string& line : lines) {
        renderLine(x, y, line);
        y -= lineHeight;
    }
}

void InfoMessageRenderer::renderLine(int x, int y, const std::string& text) const
{
    renderer.setBlendFunc(Renderer::BlendFunc::SrcAlpha);
    const float cells = float(Font::printedLength(text));
    renderer.quadXY(Vector(float(x), float(y + scale), 0.0f),
                    Vector(float(ViewTuning::TEXT_CELL_WIDTH * scale) * cells, 14.0f * float(scale), 0.0f),
                    BAR_COLOUR);
    // Blending is needed for the bar alone and is switched off again before the text.
    renderer.setBlendFunc(Renderer::BlendFunc::None);
    font.print(float(x), float(y), 0.0f, Color::YELLOW, text, float(ViewTuning::MESSAGE_LINE_HEIGHT * scale));
}

} // namespace Korvo

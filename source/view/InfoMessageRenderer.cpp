#include "view/InfoMessageRenderer.h"

#include "base/Color.h"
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
        if (message.player == &player) {
            lines.push_back(message.text);
        }
    }
    renderColumn(std::move(lines), view, view.y + view.height - 24, layout);
}

void InfoMessageRenderer::renderAllMessages(const InfoMessageQueue& queue, const View& view, int offset,
                                            const NameOf& nameOf, const HudLayout& layout) const
{
    std::vector<std::string> lines;
    for (const InfoMessageQueue::Message& message : queue.getMessages()) {
        lines.push_back(nameOf ? nameOf(*message.player) + ": " + message.text : message.text);
    }
    renderColumn(std::move(lines), view, view.y + view.height - offset, layout);
}

void InfoMessageRenderer::renderColumn(std::vector<std::string> lines, const View& view, int top,
                                       const HudLayout& layout) const
{
    // A line longer than its view would run into the next view's messages.
    const int x = view.x + MARGIN;
    const std::size_t fits =
        static_cast<std::size_t>(std::max(0, (view.width - MARGIN) / ViewTuning::TEXT_CELL_WIDTH));
    std::vector<ScreenBox> rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() > fits) {
            lines[i].resize(fits);
        }
        rows.push_back({x, -ViewTuning::MESSAGE_LINE_HEIGHT * static_cast<int>(i),
                        ViewTuning::TEXT_CELL_WIDTH * static_cast<int>(lines[i].size()),
                        ViewTuning::MESSAGE_LINE_HEIGHT});
    }
    int y = layout.clearBase(top, rows);
    for (const std::string& line : lines) {
        renderLine(x, y, line);
        y -= ViewTuning::MESSAGE_LINE_HEIGHT;
    }
}

void InfoMessageRenderer::renderLine(int x, int y, const std::string& text) const
{
    renderer.setBlendFunc(Renderer::BlendFunc::SrcAlpha);
    renderer.quadXY(Vector(float(x), float(y + 1), 0.0f),
                    Vector(float(ViewTuning::TEXT_CELL_WIDTH) * float(text.size()), 14.0f, 0.0f), BAR_COLOUR);
    renderer.setBlendFunc(Renderer::BlendFunc::None);
    font.print(x, y, Color::YELLOW, text);
}

} // namespace Korvo

#include "view/InfoMessageRenderer.h"

#include "base/Color.h"
#include "platform/Font.h"
#include "renderer/Renderer.h"

namespace Korvo {

namespace {

const int LINE_HEIGHT = 16;
const Color BAR_COLOUR(0, 0, 255, 178);

} // namespace

void InfoMessageRenderer::renderPlayerMessages(const InfoMessageQueue& queue, const Player& player,
                                               const View& view) const
{
    int y = view.y + view.height - 24;
    for (const InfoMessageQueue::Message& message : queue.getMessages()) {
        if (message.player == &player) {
            renderLine(view.x + 4, y, message.text);
            y -= LINE_HEIGHT;
        }
    }
}

void InfoMessageRenderer::renderAllMessages(const InfoMessageQueue& queue, const View& view, int offset,
                                            const NameOf& nameOf) const
{
    int y = view.y + view.height - offset;
    for (const InfoMessageQueue::Message& message : queue.getMessages()) {
        const std::string line = nameOf ? nameOf(*message.player) + ": " + message.text : message.text;
        renderLine(view.x + 4, y, line);
        y -= LINE_HEIGHT;
    }
}

void InfoMessageRenderer::renderLine(int x, int y, const std::string& text) const
{
    renderer.setBlendFunc(Renderer::BlendFunc::SrcAlpha);
    renderer.quadXY(Vector(float(x), float(y + 1), 0.0f), Vector(8.0f * float(text.size()), 14.0f, 0.0f),
                    BAR_COLOUR);
    renderer.setBlendFunc(Renderer::BlendFunc::None);
    font.print(x, y, Color::YELLOW, text);
}

} // namespace Korvo

#include "world/InfoMessageQueue.h"
#include "support/DrawingFixture.h"
#include "view/InfoMessageRenderer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Korvo;
using Korvo::Testing::DrawingFixture;

namespace {

const float STEP = 1.0f / 90.0f;

// The queue only tells players apart; two distinct addresses stand in for them.
class Players
{
public:
    const Player& anna() const { return at(0); }
    const Player& bert() const { return at(16); }

private:
    const Player& at(std::size_t offset) const { return *reinterpret_cast<const Player*>(storage + offset); }
    alignas(16) char storage[32] = {};
};

std::vector<std::string> texts(const InfoMessageQueue& queue)
{
    std::vector<std::string> result;
    for (const auto& message : queue.getMessages()) {
        result.push_back(message.text);
    }
    return result;
}

void run(InfoMessageQueue& queue, float seconds)
{
    for (int i = 0; i < static_cast<int>(seconds * 90.0f + 0.5f); ++i) {
        queue.update(STEP);
    }
}

} // namespace

TEST(InfoMessageQueueTest, MessagesLeaveInArrivalOrderAfterTheirLifetime)
{
    const Players players;
    InfoMessageQueue queue(5.0f);
    queue.add(players.anna(), "first");
    run(queue, 1.0f);
    queue.add(players.bert(), "second");
    EXPECT_EQ(queue.getMessages().back().remaining, 5.0f);

    run(queue, 3.9f);
    EXPECT_EQ(texts(queue), (std::vector<std::string>{"first", "second"}));
    run(queue, 0.2f);
    EXPECT_EQ(texts(queue), (std::vector<std::string>{"second"}));
    EXPECT_EQ(queue.getMessages().front().player, &players.bert());
    run(queue, 0.8f);
    EXPECT_EQ(texts(queue), (std::vector<std::string>{"second"}));
    run(queue, 0.2f);
    EXPECT_TRUE(queue.getMessages().empty());

    queue.add(players.anna(), "third");
    queue.clear();
    EXPECT_TRUE(queue.getMessages().empty());
}

TEST(InfoMessageQueueTest, APlayerSeesOnlyHisOwnMessagesBelowTheTopOfHisView)
{
    DrawingFixture drawing;
    const Players players;
    InfoMessageQueue queue(5.0f);
    queue.add(players.anna(), "You killed Bert");
    queue.add(players.bert(), "Anna killed you");
    queue.add(players.anna(), "Plus life");

    InfoMessageRenderer(drawing.renderer(), drawing.font)
        .renderPlayerMessages(queue, players.anna(), {100, 50, 300, 200});

    const auto printed = drawing.printed();
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].text, "You killed Bert");
    EXPECT_EQ(printed[0].position, Vector(104, 226, 0));
    EXPECT_EQ(printed[0].color, Color::YELLOW);
    EXPECT_EQ(printed[1].text, "Plus life");
    EXPECT_EQ(printed[1].position, Vector(104, 210, 0));

    const auto bars = drawing.flatQuads();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].vectors[0], Vector(104, 227, 0));
    EXPECT_EQ(bars[0].vectors[1], Vector(8 * 15, 14, 0));
    EXPECT_EQ(bars[0].color, Color(0, 0, 255, 178));
    EXPECT_EQ(bars[1].vectors[0], Vector(104, 211, 0));
    EXPECT_EQ(bars[1].vectors[1], Vector(8 * 9, 14, 0));

    // Each bar is blended on its own, then the text over it.
    std::vector<std::string> order;
    for (const auto& call : drawing.renderer().calls()) {
        if (call.depth == 0 && (call.operation == "setBlendFunc" || call.operation == "quadXY")) {
            order.push_back(call.operation == "quadXY"
                                ? (call.textured ? "text" : "bar")
                                : (call.blendFunc == Renderer::BlendFunc::None ? "off" : "on"));
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"on", "bar", "off", "on", "text", "off", "on", "bar", "off",
                                               "on", "text", "off"}));
}

TEST(InfoMessageQueueTest, AllMessagesCarryTheNameOfTheirPlayer)
{
    DrawingFixture drawing;
    const Players players;
    InfoMessageQueue queue(5.0f);
    queue.add(players.anna(), "wins");
    queue.add(players.bert(), "loses");
    const std::map<const Player*, std::string> names = {{&players.anna(), "Anna"}, {&players.bert(), "Bert"}};

    InfoMessageRenderer(drawing.renderer(), drawing.font)
        .renderAllMessages(queue, {0, 0, 640, 480}, 20, [&](const Player& p) { return names.at(&p); });

    const auto printed = drawing.printed();
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].text, "Anna: wins");
    EXPECT_EQ(printed[0].position, Vector(4, 460, 0));
    EXPECT_EQ(printed[0].size, Vector(80, 16, 0));
    EXPECT_EQ(printed[1].text, "Bert: loses");
    EXPECT_EQ(printed[1].position, Vector(4, 444, 0));

    drawing.renderer().clear();
    InfoMessageRenderer(drawing.renderer(), drawing.font)
        .renderAllMessages(InfoMessageQueue(5.0f), {0, 0, 640, 480}, 20, nullptr);
    EXPECT_TRUE(drawing.renderer().calls().empty());
}

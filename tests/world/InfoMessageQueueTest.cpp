/*
 * Checks that messages stay for a fixed lifetime counted from their own arrival and leave oldest
 * first. Time passes only through update(), which the helper calls in steps of 1/90 s.
 */
#include "world/InfoMessageQueue.h"
#include "support/StandInPlayers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvo;
using Players = Korvo::Testing::StandInPlayers;

namespace {

const float STEP = 1.0f / 90.0f;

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
    // Adding 0.5 rounds to the nearest step count, as a product just under 18 would otherwise be
    // cut to 17.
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
    // Exact, because no update has run since this message arrived.
    EXPECT_EQ(queue.getMessages().back().remaining, 5.0f);

    // Ages are now 4.9 s and 3.9 s; the next 0.2 s takes the first past 5. Staying 0.1 s off the
    // limit keeps rounding out of the result.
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

#include "world/InfoMessageQueue.h"

namespace Korvo {

InfoMessageQueue::InfoMessageQueue(float messageLifetime) : lifetime(messageLifetime) {}

void InfoMessageQueue::add(const Player& player, const std::string& text)
{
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

} // namespace Korvo

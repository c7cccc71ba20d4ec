#pragma once

#include <deque>
#include <functional>
#include <string>

namespace Korvo {

class Player;

// The short texts the fighters are told during a round (kills, bonuses, the
// result), each for one player and shown for the same time.
class InfoMessageQueue
{
public:
    struct Message
    {
        const Player* player;
        std::string text;
        // Seconds until the message goes.
        float remaining;
    };

    // A screen rectangle in pixels; (x, y) is the lower-left corner.
    struct View
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    using NameOf = std::function<std::string(const Player&)>;

    explicit InfoMessageQueue(float messageLifetime);

    void add(const Player& player, const std::string& text);
    void update(float elapsedTime);
    void clear() { messages.clear(); }

    float getLifetime() const { return lifetime; }
    // Oldest first.
    const std::deque<Message>& getMessages() const { return messages; }

private:
    float lifetime;
    std::deque<Message> messages;
};

} // namespace Korvo

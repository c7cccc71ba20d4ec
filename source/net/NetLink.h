#pragma once

#include "base/Exception.h"
#include "net/Protocol.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _ENetHost ENetHost;

namespace Korvo::Net {

class NetException : public Exception
{
public:
    using Exception::Exception;
};

// One UDP endpoint through ENet: the host's listening socket or a joining
// machine's connection to it. Peers are named by their slot among the
// endpoint's peers; a slot is reused after its peer has gone.
class NetLink
{
public:
    struct Event
    {
        enum class Type
        {
            Connected,
            Received,
            Disconnected,
        };
        Type type = Type::Received;
        std::size_t peer = 0;
        std::vector<std::uint8_t> data;
    };

    // Listens on the port (0: one the system picks) of the given address.
    static std::unique_ptr<NetLink> listen(const std::string& address, std::uint16_t port, std::size_t peers);
    // An endpoint that connects out to one host.
    static std::unique_ptr<NetLink> client();

    ~NetLink();
    NetLink(const NetLink&) = delete;
    NetLink& operator=(const NetLink&) = delete;

    // Starts connecting; the slot of the peer, whose Connected (or
    // Disconnected, when nobody answers) event comes from service().
    std::size_t connect(const std::string& address, std::uint16_t port);
    void send(std::size_t peer, Channel channel, const std::vector<std::uint8_t>& bytes);
    // Sends what is queued and takes in what arrived, at most maxEvents events
    // of it: the call never waits, and a flood of datagrams is left for the
    // next call instead of holding up the game.
    std::size_t service(std::vector<Event>& events, std::size_t maxEvents);
    void flush();
    // Says goodbye to the peer, after what is queued for it.
    void disconnect(std::size_t peer);
    // Forgets the peer at once, without a word to it.
    void drop(std::size_t peer);

    std::uint16_t port() const;
    std::uint32_t roundTrip(std::size_t peer) const;
    std::uint64_t bytesSent() const;
    std::uint64_t bytesReceived() const;
    // Every datagram that reached the socket, ENet's own and garbage alike.
    std::uint64_t datagramsReceived() const;

private:
    explicit NetLink(ENetHost* host);
    void takeCounters() const;

    ENetHost* host;
    mutable std::uint64_t sent = 0;
    mutable std::uint64_t received = 0;
    mutable std::uint64_t datagrams = 0;
};

} // namespace Korvo::Net

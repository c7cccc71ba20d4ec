/*
 * Wraps one ENet host and turns its events into plain Event values that hold a slot number and a
 * copy of the data. listen() and client() start the library, open the host and cap its buffers;
 * after that send() queues packets, while service() and flush() move them. Peers are known outside
 * by their index in ENet's peer array, which the functions taking a slot check against peerCount.
 * ENet's traffic counters are moved into wider totals along the way.
 */
#include "net/NetLink.h"

#include "base/Format.h"

#include <enet/enet.h>

#include <cstdlib>

namespace Korvo::Net {

namespace {

// The one start of the library for the whole program.
void startEnet()
{
    // A static is initialised once, so the result of the first try stays: after a failure each
    // later call throws as well. The shutdown is registered only when the start succeeded.
    static const bool started = [] {
        if (enet_initialize() != 0) {
            return false;
        }
        std::atexit(enet_deinitialize);
        return true;
    }();
    if (!started) {
        KORVO_THROW(NetException, "The network library could not start");
    }
}

ENetAddress resolve(const std::string& address, std::uint16_t port)
{
    ENetAddress result{};
    result.port = port;
    // An empty address or a star means all interfaces. Otherwise the text is tried as a numeric
    // address first, and only when that fails as a host name, whose lookup can block.
    if (address.empty() || address == "*") {
        result.host = ENET_HOST_ANY;
    } else if (enet_address_set_host_ip(&result, address.c_str()) != 0 &&
               enet_address_set_host(&result, address.c_str()) != 0) {
        KORVO_THROW(NetException, (Format("Unknown address: {0}") << address).str());
    }
    return result;
}

// Packets of this protocol are small; nobody makes ENet reassemble more.
void capBuffers(ENetHost* host)
{
    host->maximumPacketSize = MAX_PACKET_BYTES;
    // This limit holds for each peer: what may pile up from one of them while it waits to be
    // delivered.
    host->maximumWaitingData = 64 * MAX_PACKET_BYTES;
}

} // namespace

std::unique_ptr<NetLink> NetLink::listen(const std::string& address, std::uint16_t port, std::size_t peers)
{
    startEnet();
    const ENetAddress where = resolve(address, port);
    ENetHost* host = enet_host_create(&where, peers, CHANNELS, 0, 0);
    if (host == nullptr) {
        KORVO_THROW(NetException, (Format("Cannot listen on port {0}") << port).str());
    }
    capBuffers(host);
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<NetLink>(new NetLink(host));
}

std::unique_ptr<NetLink> NetLink::client()
{
    startEnet();
    ENetHost* host = enet_host_create(nullptr, 1, CHANNELS, 0, 0);
    if (host == nullptr) {
        KORVO_THROW(NetException, "Cannot open a network endpoint");
    }
    capBuffers(host);
    return std::unique_ptr<NetLink>(new NetLink(host));
}

NetLink::NetLink(ENetHost* enetHost) : host(enetHost) {}

NetLink::~NetLink()
{
    // ENet resets the remaining peers without telling them, so goodbyes have to be sent before the
    // link is destroyed.
    enet_host_destroy(host);
}

std::size_t NetLink::connect(const std::string& address, std::uint16_t port)
{
    const ENetAddress where = resolve(address, port);
    ENetPeer* peer = enet_host_connect(host, &where, CHANNELS, 0);
    if (peer == nullptr) {
        KORVO_THROW(NetException, (Format("Cannot connect to {0}:{1}") << address << port).str());
    }
    return static_cast<std::size_t>(peer - host->peers);
}

void NetLink::send(std::size_t peer, Channel channel, const std::vector<std::uint8_t>& bytes)
{
    if (peer >= host->peerCount || host->peers[peer].state != ENET_PEER_STATE_CONNECTED) {
        return;
    }
    // Control packets are repeated until they arrive. The others may be lost, and one that arrives
    // after a newer one on its channel is discarded.
    const enet_uint32 flags = channel == Channel::Control ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    // ENet takes over the packet only when the send succeeds; after a failure it is still ours to
    // destroy.
    if (packet != nullptr &&
        enet_peer_send(&host->peers[peer], static_cast<enet_uint8>(channel), packet) != 0) {
        enet_packet_destroy(packet);
    }
}

std::size_t NetLink::service(std::vector<Event>& events, std::size_t maxEvents)
{
    std::size_t handled = 0;
    ENetEvent event;
    // A timeout of 0 makes the call return at once. What is left when maxEvents is reached waits
    // in ENet for the next call.
    while (handled < maxEvents && enet_host_service(host, &event, 0) > 0) {
        ++handled;
        Event out;
        out.peer = static_cast<std::size_t>(event.peer - host->peers);
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            out.type = Event::Type::Connected;
            // Inputs are a few hundred bytes a second: ENet's throttle, which
            // drops unreliable packets when it sees loss, would only add the
            // loss it fears.
            enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 0, 0);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            out.type = Event::Type::Disconnected;
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            out.type = Event::Type::Received;
            out.data.assign(event.packet->data, event.packet->data + event.packet->dataLength);
            // A received packet belongs to the receiver, and its bytes have been copied just
            // before.
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_NONE:
            continue;
        }
        events.push_back(std::move(out));
    }
    takeCounters();
    return handled;
}

void NetLink::flush()
{
    enet_host_flush(host);
    takeCounters();
}

void NetLink::disconnect(std::size_t peer)
{
    if (peer < host->peerCount) {
        enet_peer_disconnect_later(&host->peers[peer], 0);
    }
}

void NetLink::drop(std::size_t peer)
{
    if (peer < host->peerCount) {
        // A reset raises no Disconnected event, so the caller has to clean up after the peer
        // itself.
        enet_peer_reset(&host->peers[peer]);
    }
}

std::uint16_t NetLink::port() const
{
    return host->address.port;
}

std::uint32_t NetLink::roundTrip(std::size_t peer) const
{
    return peer < host->peerCount ? host->peers[peer].roundTripTime : 0;
}

// ENet's counters are 32 bits wide and meant to be reset by their user.
void NetLink::takeCounters() const
{
    // Adding and zeroing belong together: without the reset, the next call would count the same
    // bytes again.
    sent += host->totalSentData;
    received += host->totalReceivedData;
    datagrams += host->totalReceivedPackets;
    host->totalSentData = 0;
    host->totalReceivedData = 0;
    host->totalReceivedPackets = 0;
}

std::uint64_t NetLink::bytesSent() const
{
    takeCounters();
    return sent;
}

std::uint64_t NetLink::bytesReceived() const
{
    takeCounters();
    return received;
}

std::uint64_t NetLink::datagramsReceived() const
{
    takeCounters();
    return datagrams;
}

} // namespace Korvo::Net

#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <random>
#include <stdexcept>
#include <vector>

namespace Korvo::Testing {

// A bad line between one machine and a host on 127.0.0.1: the machine sends
// to the relay's port, the relay passes each datagram on in both directions
// after a fixed delay, or loses it. Single-threaded: pump() does the work and
// never waits; losses come from a seeded engine, so a run loses the same
// datagrams of the same sequence every time.
class UdpRelay
{
public:
    UdpRelay(std::uint16_t hostPort, double lossRate, std::chrono::milliseconds delay, unsigned seed)
        : loss(lossRate), lag(delay), engine(seed)
    {
        socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        if (socket < 0) {
            throw std::runtime_error("relay: no socket");
        }
        sockaddr_in local = loopback(0);
        if (::bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
            ::close(socket);
            throw std::runtime_error("relay: cannot bind");
        }
        socklen_t length = sizeof local;
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length);
        ownPort = ntohs(local.sin_port);
        ::fcntl(socket, F_SETFL, O_NONBLOCK);
        host = loopback(hostPort);
    }
    ~UdpRelay() { ::close(socket); }
    UdpRelay(const UdpRelay&) = delete;
    UdpRelay& operator=(const UdpRelay&) = delete;

    std::uint16_t port() const { return ownPort; }

    // Takes in what arrived and sends on what is due.
    void pump()
    {
        const auto now = Clock::now();
        std::uint8_t buffer[2048];
        for (;;) {
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t size =
                ::recvfrom(socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (size < 0) {
                break;
            }
            const bool fromHost =
                from.sin_port == host.sin_port && from.sin_addr.s_addr == host.sin_addr.s_addr;
            if (!fromHost && !haveMachine) {
                machine = from;
                haveMachine = true;
            }
            ++seen;
            if (std::bernoulli_distribution(loss)(engine)) {
                ++lost;
                continue;
            }
            queue.push_back({now + lag, fromHost ? machine : host, {buffer, buffer + size}});
        }
        while (!queue.empty() && queue.front().due <= now) {
            const Datagram& next = queue.front();
            ::sendto(socket, next.bytes.data(), next.bytes.size(), 0,
                     reinterpret_cast<const sockaddr*>(&next.to), sizeof next.to);
            queue.pop_front();
        }
    }

    std::uint64_t datagramsSeen() const { return seen; }
    std::uint64_t datagramsLost() const { return lost; }

private:
    using Clock = std::chrono::steady_clock;
    struct Datagram
    {
        Clock::time_point due;
        sockaddr_in to;
        std::vector<std::uint8_t> bytes;
    };

    static sockaddr_in loopback(std::uint16_t port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    double loss;
    std::chrono::milliseconds lag;
    std::mt19937 engine;
    int socket = -1;
    std::uint16_t ownPort = 0;
    sockaddr_in host{};
    sockaddr_in machine{};
    bool haveMachine = false;
    std::deque<Datagram> queue;
    std::uint64_t seen = 0;
    std::uint64_t lost = 0;
};

} // namespace Korvo::Testing

#pragma once

#include "net/NetSession.h"

#include <memory>

namespace Korvo {

class Console;
class Menu;

// The console's way into network play: `host [port]` opens this machine to
// others, `join ADDRESS[:port]` asks a host to take this machine's players,
// `net_status` tells who is in, `net_leave` ends it. The session is pumped
// once a main-loop pass and tells the console who came and went; the match
// loop does not play over the network yet.
class NetCommands
{
public:
    NetCommands(Console& console, Menu& menu);
    ~NetCommands();

    void registerCommands();
    // Sends and takes in what the network has, without waiting.
    void service();

    const Net::NetSession* getSession() const { return session.get(); }

private:
    Net::SessionConfig config() const;
    void printPlayers() const;
    void printStatus() const;

    Console& console;
    Menu& menu;
    std::unique_ptr<Net::NetSession> session;
};

} // namespace Korvo

#pragma once

#include "app/NetMatch.h"
#include "net/NetSession.h"
#include "people/PlayerSounds.h"

#include <memory>

namespace Korvo {

class Console;
class Game;
class Menu;

// The console's way into network play: `host [port]` opens this machine to
// others, `join ADDRESS[:port]` asks a host to take this machine's players,
// `net_status` tells who is in, `net_leave` ends it, and `net_start` on the
// host starts the match on every machine with the host's menu choices. The
// session is pumped once a main-loop pass; while the match runs its steps
// wait for the network, never the frame.
class NetCommands
{
public:
    NetCommands(Console& console, Menu& menu);
    ~NetCommands();

    // The game a networked match is played in.
    void setGame(Game& playing) { game = &playing; }
    void registerCommands();
    // Sends and takes in what the network has, without waiting.
    void service();

    const Net::NetSession* getSession() const { return session.get(); }

private:
    Net::SessionConfig config() const;
    void printPlayers() const;
    void printStatus() const;
    void startMatch();
    // Builds this machine's match from the host's start.
    bool beginMatch();
    void endMatch();
    std::vector<Game::PlayerDefinition> localPlayers();

    Console& console;
    Menu& menu;
    Game* game = nullptr;
    PlayerSounds defaultSounds;
    std::unique_ptr<Net::NetSession> session;
    // After the session it steps.
    std::unique_ptr<NetMatch> match;
};

} // namespace Korvo

#pragma once
// The local peer's world as scripts/run starts it, for the suites that play against it in process and
// the windowed one that starts the client as a program: the game server's options (a world scenario,
// the demo world by default; the tickets the web services issued) and the local realm the web services
// list (the game server, the login service, the content server).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "tools/devserver/DevServer.h"
#include "tools/devserver/LocalRealm.h"
#include "tools/devserver/Scenario.h"
#include "tools/devserver/WebServices.h"

namespace e2e {

devserver::DevServer::Options PeerWorld(std::optional<devserver::Scenario> scenario,
                                        std::function<bool(const std::string&)> ticketCheck);

// The realm the web services list, as the devserver program (scripts/run's peer, the benchmarks') lists it.
using devserver::ListLocalRealm;

}  // namespace e2e

/*
 * Builds the game server's options with request logging off, moving in the given scenario or
 * loading the demo world from its file when there is none.
 */
#include "tests/support/e2e/PeerWorld.h"

#include <utility>

namespace e2e {

devserver::DevServer::Options PeerWorld(std::optional<devserver::Scenario> scenario,
                                        std::function<bool(const std::string&)> ticketCheck) {
    devserver::DevServer::Options options;
    options.ticketCheck = std::move(ticketCheck);
    options.scenario = scenario ? std::move(*scenario) : devserver::Scenario::FromFile(DEMO_WORLD_SCENARIO);
    options.logRequests = false;
    return options;
}

}  // namespace e2e

#include "tests/support/e2e/PeerWorld.h"

#include <utility>

#include "tools/devserver/StartupLists.h"

namespace e2e {

devserver::DevServer::Options PeerWorld(std::optional<devserver::Scenario> scenario,
                                        std::function<bool(const std::string&)> ticketCheck) {
    devserver::DevServer::Options options;
    options.ticketCheck = std::move(ticketCheck);
    options.scenario = scenario ? std::move(*scenario) : devserver::Scenario::FromFile(DEMO_WORLD_SCENARIO);
    options.logRequests = false;
    return options;
}

void ListLocalRealm(devserver::WebServices& web, uint16_t gamePort, const std::string& contentBase) {
    web.SetEndpoints({{"127.0.0.1", web.Port()}});
    devserver::StartupLists::Server listed;
    listed.name = "Local realm";
    listed.port = gamePort;
    listed.loginUrl = web.BaseUrl() + "login";
    listed.resourceUrl = contentBase;
    web.Lists().SetServers("0", {listed});
}

}  // namespace e2e

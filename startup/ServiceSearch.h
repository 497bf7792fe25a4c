#pragma once
// The game service's address search of the start screens' lists: the saved address first, then each
// endpoint in order (the first that answers is saved), then, with no endpoints, one fixed address. The
// last request made is left in `last` (none when none was made).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/media/engine/WWW.h"
#include "startup/ServerEndpoint.h"

namespace service_search {

using Request = std::shared_ptr<std::optional<engine::WWW>>;

// How a search runs: the lists of the start screens post to each endpoint's host without its port (on
// the game service's own port, the setting startup.servicePort, when that is set) and save that host;
// the fixed address comes after every endpoint failed only where asked, otherwise only without endpoints.
struct Search {
    bool hostOnly = true;
    bool fixedAfterEndpoints = false;
};

engine::Coroutine Post(engine::WWWForm form, std::vector<ServerEndpoint> endpoints, std::string fixedUrl, Request last,
                       Search how = {});
// The fixed addresses: the default host's game service, and its server list (settings
// startup.defaultServiceUrl and startup.defaultServerListUrl).
std::string DefaultServiceUrl();
std::string DefaultServerListUrl();
// The address text of an endpoint for a search.
std::string AddressOf(const ServerEndpoint& endpoint, const Search& how);
// A form with the action and the bridge's preset pair.
engine::WWWForm ListForm(std::string_view action);

}  // namespace service_search

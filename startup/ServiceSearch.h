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

engine::Coroutine Post(engine::WWWForm form, std::vector<ServerEndpoint> endpoints, std::string fixedUrl, Request last);
// The fixed address: the default host's game service.
std::string DefaultServiceUrl();
// A form with the action and the bridge's preset pair.
engine::WWWForm ListForm(std::string_view action);

}  // namespace service_search

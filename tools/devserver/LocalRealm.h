#pragma once
// The one realm the local peer lists, as the devserver program and the in-process suites both serve it.
#include <cstdint>
#include <string>

#include "tools/devserver/WebServices.h"

namespace devserver {

// The web services answer at their own port and list one realm: the game server at gamePort, their own
// login, the content at contentBase (none when empty).
void ListLocalRealm(WebServices& web, uint16_t gamePort, const std::string& contentBase);

}  // namespace devserver

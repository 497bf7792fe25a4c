/*
 * Fills the web services' endpoint list with their own loopback port and hands their startup lists
 * one server entry, whose login address extends their base URL.
 */
#include "tools/devserver/LocalRealm.h"

#include "tools/devserver/StartupLists.h"

namespace devserver {

void ListLocalRealm(WebServices& web, uint16_t gamePort, const std::string& contentBase) {
    web.SetEndpoints({{"127.0.0.1", web.Port()}});
    StartupLists::Server listed;
    listed.name = "Local realm";
    listed.port = gamePort;
    listed.loginUrl = web.BaseUrl() + "login";
    listed.resourceUrl = contentBase;
    web.Lists().SetServers("0", {listed});
}

}  // namespace devserver

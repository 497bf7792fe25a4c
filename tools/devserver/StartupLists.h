#pragma once
// The game service's start-screen lists that the local peer serves at POST /game/servicelist.php:
// field "mode" chooses the list ("noticelst" the notices, "zonelst" the server groups, "serverlistget"
// the servers of the group in field "zone"). Each list is an XML document; tests replace them whole.
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

class StartupLists {
public:
    static constexpr const char* Path = "/game/servicelist.php";
    struct Server {
        int id = 1;
        std::string name = "Local";
        std::string tag = "1";
        std::string host = "127.0.0.1";
        int port = 0;
        std::string ranges;  // id ranges, for the header search
        std::string loginUrl;     // the login web service the client posts to after connecting
        std::string resourceUrl;  // base of the downloadable resources
    };

    StartupLists();
    // The reply for a request's form fields; empty for an unknown list.
    std::string Answer(const std::vector<std::pair<std::string, std::string>>& fields) const;

    // Replace one list's document ("noticelst", "zonelst", or "serverlistget" with a group key).
    void SetDocument(const std::string& mode, const std::string& zone, std::string xml);
    // The default group's servers, made from records.
    void SetServers(const std::string& zone, const std::vector<Server>& servers);
    static std::string ServerList(const std::vector<Server>& servers);

private:
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, std::string> documents_;
};

}  // namespace devserver

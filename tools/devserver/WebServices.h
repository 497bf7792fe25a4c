#pragma once
// The local peer's web services, on loopback beside the content server:
//   POST /sdk/login          the account SDK's sign-in: account and password against the peer's
//                            accounts (signed with the SDK's application key); JSON with a token
//   POST /account/check      the account check of the platform bridge: JSON {"result":"true"|"false"},
//                            true only for a token the sign-in issued to that member
//   POST /login              the login web service: checks the form's MD5 signature and that the
//                            account's member was checked above; answers the ticket that the game
//                            server's login request carries ("no" when refused)
//   POST /game/manifest.php  the version manifest with its purge list
//   GET  /endpoints.xml      the endpoint list;  GET /version.xml  the version document
//   GET  /reporthost.xml, POST /stat/role.php, POST /stats/playing.php   the report service
//   POST /game/servicelist.php  the notice, server group and server lists (StartupLists)
//   POST /game/entry.php     an entry form (name, entry, account); answers "ok"
// Every request is recorded with its form fields. Credentials are never written to the log.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/devserver/StartupLists.h"

namespace devserver {

class WebServices {
public:
    struct Account {
        std::string account;
        std::string password;
        std::string memberId;
    };
    struct Options {
        std::vector<Account> accounts;
        std::string appId = "1001";
        std::string appKey = "5f3a9c1e";       // the SDK's application key
        std::string loginSignKey = "k3y";      // the login web service's signing text
        std::string loginClientText = "ios01";
        std::string accountPrefix = "yl";      // account name = prefix + member id
        bool tokensWithUnderscore = true;      // issued tokens hold a '_', as some platforms' do
    };
    struct Request {
        std::string method;
        std::string path;
        std::vector<std::pair<std::string, std::string>> fields;  // in the order sent
        std::string reply;
        std::string Field(const std::string& name) const;
    };

    explicit WebServices(Options options);
    ~WebServices();
    WebServices(const WebServices&) = delete;
    WebServices& operator=(const WebServices&) = delete;

    uint16_t Start(uint16_t port = 0);  // 0 when listening failed
    void Stop();
    uint16_t Port() const;
    std::string BaseUrl() const;  // "http://127.0.0.1:<port>/"
    std::string Endpoint() const;  // "127.0.0.1:<port>"

    // Controls, from any thread.
    void SetEndpoints(std::vector<std::pair<std::string, int>> endpoints);
    void SetManifest(std::string version, std::vector<std::string> purge);
    void SetVersionDocument(std::string xml);
    void SetReportHost(std::string host);
    // Every account check answers "false" while set.
    void RefuseAccountChecks(bool refuse);
    // A path answers with this status (and no service) from now on.
    void Fail(const std::string& path, int status = 500);

    // As if the SDK's sign-in had issued the token to the member (and, when checked, the account
    // check had confirmed it).
    void IssueToken(const std::string& memberId, const std::string& token, bool checked = false);
    // A ticket the login web service issued (for the game server's login check).
    bool IsIssuedTicket(const std::string& ticket) const;

    // The start screens' lists (thread-safe).
    StartupLists& Lists();

    std::vector<Request> Requests() const;
    std::vector<Request> RequestsTo(const std::string& path) const;

    // The text every XML reply starts with (clients strip it before parsing).
    static constexpr const char* XmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>";

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace devserver

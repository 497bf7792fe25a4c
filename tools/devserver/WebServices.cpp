#include "tools/devserver/WebServices.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "platform/base/Log.h"
#include "platform/base/Md5.h"
#include "tools/devserver/HttpListen.h"

namespace devserver {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string FormDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Form fields in the order sent (a multimap would sort them, and the order is part of the form).
std::vector<std::pair<std::string, std::string>> FormFields(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    size_t start = 0;
    while (start <= body.size() && !body.empty()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string_view pair(body.data() + start, end - start);
        const size_t eq = pair.find('=');
        if (!pair.empty())
            fields.emplace_back(FormDecode(pair.substr(0, eq)), eq == std::string_view::npos ? "" : FormDecode(pair.substr(eq + 1)));
        start = end + 1;
    }
    return fields;
}

std::string EscapeJson(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::string WebServices::Request::Field(const std::string& name) const {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return {};
}

struct WebServices::State {
    Options options;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::vector<Request> requests;
    std::map<std::string, std::set<std::string>> tokens;  // member id -> tokens issued
    std::set<std::string> checkedMembers;                  // members whose token was checked
    std::set<std::string> tickets;
    std::vector<std::pair<std::string, int>> endpoints;
    std::string manifestVersion = "1.0.0";
    std::vector<std::string> purge;
    std::string versionDocument = "<config><version>1.0.0</version><description>No update</description></config>";
    std::string reportHost;
    bool refuseChecks = false;
    std::map<std::string, int> failures;
    std::mt19937_64 random{std::random_device{}()};
    StartupLists lists;

    std::string RandomHex(size_t digits) {
        static constexpr char Digits[] = "0123456789abcdef";
        std::string out;
        for (size_t i = 0; i < digits; ++i) out.push_back(Digits[random() % 16]);
        return out;
    }

    // Under mutex: the reply of one service for the fields.
    std::string Answer(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields,
                       std::string& contentType);
};

std::string WebServices::State::Answer(const std::string& path,
                                       const std::vector<std::pair<std::string, std::string>>& fields,
                                       std::string& contentType) {
    Request request;
    request.fields = fields;
    auto field = [&](const char* name) { return request.Field(name); };
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& f : fields) out.push_back(f.first);
        return out;
    };
    contentType = "text/plain";
    if (path == "/sdk/login") {
        contentType = "application/json";
        const std::string account = field("account");
        const std::string password = field("password");
        const bool signedRight = field("appId") == options.appId &&
                                 field("sign") == base::Md5Hex(options.appId + account + password + options.appKey);
        for (const auto& known : options.accounts) {
            if (!signedRight || known.account != account || known.password != password) continue;
            std::string token = RandomHex(12);
            if (options.tokensWithUnderscore) token += "_" + RandomHex(6);
            tokens[known.memberId].insert(token);
            return nlohmann::json{{"code", 0}, {"token", token}, {"memberId", known.memberId}}.dump();
        }
        return nlohmann::json{{"code", 1}, {"message", signedRight ? "wrong account or password" : "bad signature"}}.dump();
    }
    if (path == "/account/check") {
        contentType = "application/json";
        const std::string member = field("uid");
        const auto issued = tokens.find(member);
        const bool valid = !refuseChecks && names() == std::vector<std::string>{"action", "uid", "token", "pid"} &&
                           field("action") == "check" && issued != tokens.end() && issued->second.count(field("token")) != 0;
        if (valid) checkedMembers.insert(member);
        return nlohmann::json{{"result", valid ? "true" : "false"}}.dump();
    }
    if (path == "/login") {
        const std::string account = field("username");
        const std::string client = field("clientv");
        const std::string tag = field("channelid");
        const bool form = names() == std::vector<std::string>{"username", "clientv", "channelid", "sign"};
        const bool signedRight = field("sign") == base::Md5Hex(account + client + tag + options.loginSignKey);
        const bool prefixed = account.rfind(options.accountPrefix, 0) == 0;
        const bool checked = prefixed && checkedMembers.count(account.substr(options.accountPrefix.size())) != 0;
        if (!form || !signedRight || client != options.loginClientText || !checked) return "no";
        std::string ticket = "T" + RandomHex(16);
        tickets.insert(ticket);
        return ticket;
    }
    if (path == "/game/manifest.php") {
        std::string xml = std::string(XmlDeclaration) + "<config><clientdata ver=\"" + EscapeJson(manifestVersion) + "\">";
        for (const auto& name : purge) xml += "<delete>" + EscapeJson(name) + "</delete>";
        return xml + "</clientdata></config>";
    }
    if (path == "/endpoints.xml") {
        std::string xml = "<config>";
        for (const auto& [host, port] : endpoints) xml += "<server port=\"" + std::to_string(port) + "\">" + EscapeJson(host) + "</server>";
        return xml + "</config>";
    }
    if (path == "/version.xml") return versionDocument;
    if (path == "/reporthost.xml") {
        return std::string(XmlDeclaration) + "<config><ip>" + EscapeJson(reportHost) + "</ip></config>";
    }
    if (path == "/stat/role.php" || path == "/stats/playing.php") return "ok";
    // The cell list panel's entry form: name, entry text and account.
    if (path == "/game/entry.php") return "ok";
    if (path == StartupLists::Path) return lists.Answer(fields);
    return {};
}

StartupLists& WebServices::Lists() { return state_->lists; }

WebServices::WebServices(Options options) : state_(std::make_shared<State>()) {
    state_->options = std::move(options);
    State* state = state_.get();
    auto handle = [state](const httplib::Request& req, httplib::Response& res) {
        const auto fields = FormFields(req.method == "POST" ? req.body : std::string());
        std::lock_guard lock(state->mutex);
        Request recorded{req.method, req.path, fields, {}};
        if (auto failure = state->failures.find(req.path); failure != state->failures.end()) {
            res.status = failure->second;
            res.set_content("failed", "text/plain");
        } else {
            std::string contentType;
            recorded.reply = state->Answer(req.path, fields, contentType);
            const bool known = !recorded.reply.empty();
            res.status = known ? 200 : 404;
            res.set_content(known ? recorded.reply : "not found", contentType);
        }
        state->requests.push_back(std::move(recorded));
    };
    // One request per connection, so that stopping never waits for an idle client.
    state_->server.set_keep_alive_max_count(1);
    state_->server.Get(R"(/.*)", handle);
    state_->server.Post(R"(/.*)", handle);
}

WebServices::~WebServices() { Stop(); }

uint16_t WebServices::Start(uint16_t port) {
    state_->port = ListenOnLoopback(state_->server, port, state_->thread);
    return static_cast<uint16_t>(state_->port);
}

void WebServices::Stop() {
    state_->server.stop();
    if (state_->thread.joinable()) state_->thread.join();
}

uint16_t WebServices::Port() const { return static_cast<uint16_t>(state_->port); }
std::string WebServices::BaseUrl() const { return "http://" + Endpoint() + "/"; }
std::string WebServices::Endpoint() const { return "127.0.0.1:" + std::to_string(state_->port); }

void WebServices::SetEndpoints(std::vector<std::pair<std::string, int>> endpoints) {
    std::lock_guard lock(state_->mutex);
    state_->endpoints = std::move(endpoints);
}

void WebServices::SetManifest(std::string version, std::vector<std::string> purge) {
    std::lock_guard lock(state_->mutex);
    state_->manifestVersion = std::move(version);
    state_->purge = std::move(purge);
}

void WebServices::SetVersionDocument(std::string xml) {
    std::lock_guard lock(state_->mutex);
    state_->versionDocument = std::move(xml);
}

void WebServices::SetReportHost(std::string host) {
    std::lock_guard lock(state_->mutex);
    state_->reportHost = std::move(host);
}

void WebServices::RefuseAccountChecks(bool refuse) {
    std::lock_guard lock(state_->mutex);
    state_->refuseChecks = refuse;
}

void WebServices::Fail(const std::string& path, int status) {
    std::lock_guard lock(state_->mutex);
    state_->failures[path] = status;
}

void WebServices::IssueToken(const std::string& memberId, const std::string& token, bool checked) {
    std::lock_guard lock(state_->mutex);
    state_->tokens[memberId].insert(token);
    if (checked) state_->checkedMembers.insert(memberId);
}

bool WebServices::IsIssuedTicket(const std::string& ticket) const {
    std::lock_guard lock(state_->mutex);
    return state_->tickets.count(ticket) != 0;
}

std::vector<WebServices::Request> WebServices::Requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

std::vector<WebServices::Request> WebServices::RequestsTo(const std::string& path) const {
    std::lock_guard lock(state_->mutex);
    std::vector<Request> out;
    for (const auto& r : state_->requests)
        if (r.path == path) out.push_back(r);
    return out;
}

}  // namespace devserver

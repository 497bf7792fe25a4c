/*
 * Turns settings text into the addresses the client connects to, refusing what it cannot use.
 * Flags have to go through OverrideSetting before ReadClientSettings or ApplyLogLevel runs, since
 * both look their values up during the call. DeriveWebSettings appends bare paths to the web base,
 * so it relies on the trailing slash that ReadClientSettings adds.
 */
#include "app/client/ClientSettings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"

namespace client {
namespace {

std::string EnvironmentName(std::string_view key) {
    std::string name = "CELLREALM_";
    // The key client.server gives CELLREALM_CLIENT_SERVER; keys that differ only in case, or in
    // dot versus dash, share one variable. The cast matters because toupper is undefined for
    // negative chars.
    for (char c : key) name += (c == '.' || c == '-') ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

bool IsHttpBase(const std::string& text) {
    return (text.starts_with("http://") || text.starts_with("https://")) && text.find_first_of(" \t\r\n") == std::string::npos;
}

std::string WithSlash(std::string text) {
    if (!text.empty() && text.back() != '/') text += '/';
    return text;
}

}  // namespace

bool ParseServerAddress(std::string_view text, ServerAddress& out) {
    // Splitting at the last colon leaves any earlier one in the host, where the character check
    // refuses it, so a bare IPv6 address fails.
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= text.size()) return false;
    const std::string_view host = text.substr(0, colon);
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    unsigned port = 0;
    const char* begin = text.data() + colon + 1;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, port);
    // from_chars stops at the first non-digit, so a ptr short of end refuses "7400x". out is
    // written only past this point and keeps its old value on failure.
    if (ec != std::errc() || ptr != end || port == 0 || port > 65535) return false;
    out.host = std::string(host);
    out.port = static_cast<uint16_t>(port);
    return true;
}

bool ReadClientSettings(ClientSettings& out, std::string* error) {
    const std::string server = base::settings::GetString(ServerSetting, DefaultServer);
    if (!ParseServerAddress(server, out.server)) {
        if (error) *error = "the game server \"" + server + "\" is not HOST:PORT";
        return false;
    }
    out.web = WithSlash(base::settings::GetString(WebSetting, DefaultWeb));
    out.content = WithSlash(base::settings::GetString(ContentSetting, DefaultContent));
    // An empty base gets no slash and is refused here. By then out already holds the new values,
    // so rely on it only after true.
    for (const std::string* base : {&out.web, &out.content}) {
        if (!IsHttpBase(*base)) {
            if (error) *error = "\"" + *base + "\" is not an http or https address";
            return false;
        }
    }
    return true;
}

bool ApplyLogLevel(std::string* error) {
    const std::string word = base::settings::GetString(LogLevelSetting, "info");
    for (base::log::Level level : {base::log::Level::Debug, base::log::Level::Info, base::log::Level::Warn, base::log::Level::Error}) {
        if (word == base::log::LevelName(level)) {
            base::log::SetMinimumLevel(level);
            return true;
        }
    }
    if (error) *error = "log.level wants debug, info, warn or error, got \"" + word + "\"";
    return false;
}

void OverrideSetting(std::string_view key, const std::string& value) {
    // The final 1 replaces a value already in the environment, so the flag wins over it.
    setenv(EnvironmentName(key).c_str(), value.c_str(), 1);
}

void DeriveWebSettings(const std::string& webBase, const SettingSetter& set) {
    const std::pair<std::string_view, std::string_view> derived[] = {
        {"startup.endpointListUrl", "endpoints.xml"},
        {"startup.versionDocumentUrl", "version.xml"},
        {"startup.reportHostDocumentUrl", "reporthost.xml"},
        {"sdk.loginUrl", "sdk/login"},
        // Where no endpoint is known yet (the first start), the start screens' lists ask the web services.
        {"startup.defaultServiceUrl", "game/servicelist.php"},
    };
    for (const auto& [key, path] : derived)
        if (!base::settings::Find(key)) set(key, webBase + std::string(path));
    // The start screens' lists post to an endpoint's bare host, on the service port: where the web
    // services answer on a port of their own (the local peer), that port is the service port too.
    if (base::settings::Find("startup.servicePort")) return;
    const size_t scheme = webBase.find("://");
    if (scheme == std::string::npos) return;
    const size_t hostStart = scheme + 3;
    const size_t hostEnd = webBase.find('/', hostStart);
    const std::string_view authority =
        std::string_view(webBase).substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    ServerAddress address;
    // A base without an explicit port fails to parse, and startup.servicePort then stays unset.
    if (ParseServerAddress(authority, address)) set("startup.servicePort", std::to_string(address.port));
}

}  // namespace client

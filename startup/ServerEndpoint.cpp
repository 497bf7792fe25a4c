/*
 * Checks the host and port of an endpoint and keeps the values that pass. The setters, IsValid and
 * SavedAddress share IsValidHost and IsValidPort, so a change to either rule reaches them
 * together.
 */
#include "startup/ServerEndpoint.h"

#include <charconv>
#include <regex>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"

namespace {

// Dot-separated labels of letters, digits and inner hyphens (at most 63 each), or four decimal octets.
constexpr std::string_view DefaultHostPattern =
    "((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])\\.){3}(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])"
    "|([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*";
constexpr size_t MaxHostLength = 253;

const std::regex& HostPattern() {
    // Built once, on the first check that needs it, so a later change of the setting has no
    // effect. A setting that does not compile gives a warning and the built-in pattern.
    static const std::regex pattern = [] {
        const std::string configured = base::settings::GetString("startup.hostPattern", DefaultHostPattern);
        try {
            return std::regex(configured);
        } catch (const std::regex_error&) {
            base::log::Warn("startup.hostPattern is not a valid pattern; the built-in host pattern is used");
            return std::regex(std::string(DefaultHostPattern));
        }
    }();
    return pattern;
}

}  // namespace

ServerEndpoint::ServerEndpoint(std::string_view host, int32_t port) {
    SetHost(host);
    SetPort(port);
}

void ServerEndpoint::SetHost(std::string_view host) {
    if (IsValidHost(host)) Host_ = std::string(host);
}

void ServerEndpoint::SetPort(int32_t port) {
    if (IsValidPort(port)) Port_ = port;
}

bool ServerEndpoint::IsValidHost(std::string_view host) {
    if (host.empty() || host.size() > MaxHostLength) return false;
    // The whole text must match: a match inside a longer text would let "evil/x?h=good.host" through.
    return std::regex_match(host.begin(), host.end(), HostPattern());
}

// An endpoint with nothing set gives ":0".
std::string ServerEndpoint::ToString() const { return Host_ + ":" + std::to_string(Port_); }

std::optional<std::string> ServerEndpoint::SavedAddress(std::string_view saved) {
    // The text after the last colon is the port. "example.org:0080" comes back as
    // "example.org:80", while "example.org:" and "example.org:70000" give nothing.
    const size_t colon = saved.rfind(':');
    if (colon == std::string_view::npos) {
        if (!IsValidHost(saved)) return std::nullopt;
        return std::string(saved);
    }
    const std::string_view host = saved.substr(0, colon);
    const std::string_view portText = saved.substr(colon + 1);
    int64_t port = 0;
    // from_chars stops at the first character that is not a digit, so the end is compared as well
    // to refuse "80x".
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (error != std::errc() || end != portText.data() + portText.size() || !IsValidPort(port) ||
        !IsValidHost(host)) {
        return std::nullopt;
    }
    return std::string(host) + ":" + std::to_string(port);
}

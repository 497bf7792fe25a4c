#pragma once
// One service endpoint (host and port) of the start-up steps. A host is accepted only when the whole
// text matches the host pattern, a port only from 1 to 65535; a refused value leaves the field as it was.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ServerEndpoint {
public:
    ServerEndpoint() = default;
    ServerEndpoint(std::string_view host, int32_t port);

    // Unset (empty) while no valid host was given.
    const std::string& Host() const { return Host_; }
    int32_t Port() const { return Port_; }
    void SetHost(std::string_view host);
    void SetPort(int32_t port);

    // The whole text must match the pattern (the setting startup.hostPattern, by default host names of
    // letters, digits and hyphens in dot-separated labels, or a dotted IPv4 address).
    static bool IsValidHost(std::string_view host);
    static bool IsValidPort(int64_t port) { return port >= 1 && port <= 65535; }
    bool IsValid() const { return IsValidHost(Host_) && IsValidPort(Port_); }

    // "host:port".
    std::string ToString() const;

    // A saved service address, stored as "host:port" by some steps and as a bare host by others: the
    // address text to put behind the scheme, or nothing when the host (or the port) is not valid.
    static std::optional<std::string> SavedAddress(std::string_view saved);

private:
    std::string Host_;
    int32_t Port_ = 0;
};

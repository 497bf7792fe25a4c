#pragma once
// Failed fetches of resources (map tiles, frame sheets, icons, bundles, pictures), by address: when each
// may be fetched again, and how often it has failed. After a failure a resource waits a second, then
// twice as long after each further one, up to a minute; from then on it is fetched at most once a
// minute, for as long as something asks for it. An address that can never work is not fetched again.
//
// The log hears of a resource once when it first fails (with the reason), again when its count of
// failures reaches 10, 100, ... (with the count), and once when it arrives after failing; every other
// failure goes to the debug level. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class WWW;
}

class FetchBackoff {
public:
    static constexpr float FirstPauseSeconds = 1.0f;
    static constexpr float MaxPauseSeconds = 60.0f;

    // The client's one ledger.
    static FetchBackoff& Shared();

    // Whether the resource may be fetched now (never failed, or its pause is over). A pause longer than
    // any pause was timed on an earlier engine's clock: due now.
    bool Due(const std::string& address) const;
    // A failed fetch: the pause that now holds it back (seconds). `what` names the kind of resource for
    // the log ("tile", "image", ...).
    float Failed(const std::string& address, std::string_view what, std::string_view reason);
    // A fetch that can never work (a refused address): it is not fetched again.
    void Refused(const std::string& address, std::string_view what, std::string_view reason);
    // A fetch that arrived: the resource is forgotten.
    void Succeeded(const std::string& address);
    // A finished fetch, by its address: its success, its failure or its refused address. True when it
    // succeeded.
    bool Record(const engine::WWW& fetch, std::string_view what);
    int32_t Failures(const std::string& address) const;
    bool IsRefused(const std::string& address) const;
    // Everything forgotten (a new start in the same process).
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        int32_t failures = 0;
        float dueAt = 0.0f;
        bool refused = false;
        std::string what;
    };
    std::unordered_map<std::string, Entry> entries_;
};

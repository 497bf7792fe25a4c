/*
 * Posts one form to a series of addresses until a request ends without an error, and builds the
 * forms and fallback addresses for it. Post keeps each attempt in the shared holder of its caller,
 * who reads the outcome there once the coroutine ends. The address that worked is remembered in
 * the preferences and tried first by the next search.
 */
#include "startup/ServiceSearch.h"

#include "platform/base/Settings.h"
#include "platform/engine/PlayerPrefs.h"
#include "startup/Recieve.h"
#include "startup/StartupFlowController.h"
#include "startup/StartupLists.h"
#include "startup/StartupSettings.h"

namespace service_search {

std::string DefaultServiceUrl() {
    return base::settings::GetString("startup.defaultServiceUrl", StartupSettings::ServicePrefix() + StartupSettings::DefaultHost() +
                                                                      ":81" + std::string(startup_lists::ServicePath));
}

std::string DefaultServerListUrl() {
    return base::settings::GetString("startup.defaultServerListUrl",
                                     StartupSettings::ServicePrefix() + StartupSettings::DefaultHost() + ":81/game/serverlst.php");
}

namespace {

// A bare host is the game service's host: it answers on the service port when one is configured.
std::string OnServicePort(const std::string& host) {
    // With a service port of 8081 the host "a.b" becomes "a.b:8081"; a port that IsValidPort
    // refuses leaves the host bare.
    const int64_t port = base::settings::GetInt("startup.servicePort", 0);
    return ServerEndpoint::IsValidPort(port) ? host + ":" + std::to_string(port) : host;
}

}  // namespace

std::string AddressOf(const ServerEndpoint& endpoint, const Search& how) {
    return how.hostOnly ? OnServicePort(endpoint.Host()) : endpoint.ToString();
}

engine::WWWForm ListForm(std::string_view action) {
    engine::WWWForm form;
    const auto [first, second] = startup_lists::SplitPresetPair(Recieve::GetPresetPair());
    form.AddField(std::string(startup_lists::ServiceActionField), std::string(action));
    form.AddField(std::string(startup_lists::PresetField1), first);
    form.AddField(std::string(startup_lists::PresetField2), second);
    return form;
}

// Form, endpoints and address are taken by value because the coroutine suspends at each request
// and must not depend on the caller's objects. Success means an empty error, whatever the reply
// says. A saved address that fails is not erased; it is replaced once an endpoint answers.
engine::Coroutine Post(engine::WWWForm form, std::vector<ServerEndpoint> endpoints, std::string fixedUrl, Request last, Search how) {
    last->reset();
    const std::string prefix = StartupSettings::ServicePrefix();
    const std::string path(startup_lists::ServicePath);
    const std::string_view key = StartupFlowController::SavedServiceKey;
    if (engine::PlayerPrefs::HasKey(key)) {
        // Saved as "host:port" by some steps and as a bare host by others: both are read.
        if (auto saved = ServerEndpoint::SavedAddress(engine::PlayerPrefs::GetString(key))) {
            // A saved address that already has a port keeps it.
            if (how.hostOnly && saved->find(':') == std::string::npos) *saved = OnServicePort(*saved);
            last->emplace(prefix + *saved + path, form);
            co_await **last;
            if ((*last)->error().empty()) co_return;
        }
    }
    if (endpoints.empty()) {
        last->emplace(fixedUrl, form);
        co_await **last;
        co_return;
    }
    for (const ServerEndpoint& endpoint : endpoints) {
        last->emplace(prefix + AddressOf(endpoint, how) + path, form);
        co_await **last;
        if ((*last)->error().empty()) {
            // The bare host is saved without the service port, so a later change of that setting
            // still takes effect.
            engine::PlayerPrefs::SetString(key, how.hostOnly ? endpoint.Host() : endpoint.ToString());
            co_return;
        }
    }
    if (how.fixedAfterEndpoints) {
        last->emplace(fixedUrl, form);
        co_await **last;
    }
}

}  // namespace service_search

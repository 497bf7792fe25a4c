#include "startup/ServiceSearch.h"

#include "platform/engine/PlayerPrefs.h"
#include "startup/Recieve.h"
#include "startup/StartupFlowController.h"
#include "startup/StartupLists.h"
#include "startup/StartupSettings.h"

namespace service_search {

std::string DefaultServiceUrl() {
    return StartupSettings::ServicePrefix() + StartupSettings::DefaultHost() + ":81" + std::string(startup_lists::ServicePath);
}

engine::WWWForm ListForm(std::string_view action) {
    engine::WWWForm form;
    const auto [first, second] = startup_lists::SplitPresetPair(Recieve::GetPresetPair());
    form.AddField(std::string(startup_lists::ServiceActionField), std::string(action));
    form.AddField(std::string(startup_lists::PresetField1), first);
    form.AddField(std::string(startup_lists::PresetField2), second);
    return form;
}

engine::Coroutine Post(engine::WWWForm form, std::vector<ServerEndpoint> endpoints, std::string fixedUrl, Request last) {
    last->reset();
    const std::string prefix = StartupSettings::ServicePrefix();
    const std::string path(startup_lists::ServicePath);
    const std::string_view key = StartupFlowController::SavedServiceKey;
    if (engine::PlayerPrefs::HasKey(key)) {
        // Saved as "host:port" by some steps and as a bare host by others: both are read.
        if (auto saved = ServerEndpoint::SavedAddress(engine::PlayerPrefs::GetString(key))) {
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
        last->emplace(prefix + endpoint.ToString() + path, form);
        co_await **last;
        if ((*last)->error().empty()) {
            engine::PlayerPrefs::SetString(key, endpoint.ToString());
            co_return;
        }
    }
}

}  // namespace service_search

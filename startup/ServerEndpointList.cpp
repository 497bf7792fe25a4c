/*
 * Downloads the endpoint list at start and hands out its entries, or the default endpoint while
 * there are none. Awake makes the component reachable through Instance; Start sets the default
 * before it starts LoadList, which passes the text to ReadDocument.
 */
#include "startup/ServerEndpointList.h"

#include <pugixml.hpp>

#include <charconv>

#include "startup/StartupSettings.h"
#include "platform/engine/MessageTable.h"
#include "platform/media/engine/WWW.h"

namespace {

engine::Ref<ServerEndpointList> instance;

// A 32-bit decimal integer, the whole text; nothing for anything else.
std::optional<int64_t> ParsePort(std::string_view text) {
    int32_t value = 0;
    // "80x" and 3000000000, too large for 32 bits, give nothing; "-5" gives -5, which IsValidPort
    // refuses later.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

void ServerEndpointList::DescribeMessages(engine::MessageTable& table) {
    engine::MonoBehaviour::DescribeMessages(table);
}

engine::Ref<ServerEndpointList> ServerEndpointList::Instance() { return instance; }

void ServerEndpointList::Awake() { instance = engine::Ref<ServerEndpointList>(this); }

void ServerEndpointList::OnDestroy() {
    if (instance.get() == this) instance = {};
}

void ServerEndpointList::Start() {
    DefaultEndpoints = {ServerEndpoint(StartupSettings::DefaultHost(), DefaultPort)};
    StartCoroutine(LoadList());
}

std::vector<ServerEndpoint> ServerEndpointList::GetEndpoints() const {
    return Entries.empty() ? DefaultEndpoints : Entries;
}

engine::Coroutine ServerEndpointList::LoadList() {
    engine::WWW www(StartupSettings::EndpointListUrl());
    co_await www;
    if (!www.error().empty()) {
        // Failures one to four start a new download and the fifth gives up. Text that did arrive
        // is not requested again, even if it can't be read.
        if (++LoadAttempts < MaxLoadAttempts) StartCoroutine(LoadList());
        co_return;
    }
    ReadDocument(www.text());
}

void ServerEndpointList::ReadDocument(std::string_view text) {
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) return;
    const pugi::xml_node root = document.child(DocumentRootElement.data());
    for (pugi::xml_node entry : root.children(EndpointElement.data())) {
        const pugi::xml_attribute portAttribute = entry.attribute(PortAttribute.data());
        if (!portAttribute) return;
        const std::optional<int64_t> port = ParsePort(portAttribute.value());
        // With ports "80", "70000", "x" and "90" on valid hosts, the first is kept, the second
        // skipped, and the third ends the reading before the fourth.
        if (!port) return;
        const std::string host = entry.text().get();
        if (ServerEndpoint::IsValidHost(host) && ServerEndpoint::IsValidPort(*port)) {
            // Entries is added to, not replaced, so reading a second document keeps the first
            // one's entries.
            Entries.emplace_back(host, static_cast<int32_t>(*port));
        }
    }
}

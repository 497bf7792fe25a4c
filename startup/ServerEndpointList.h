#pragma once
// The service endpoints of the start-up steps, from an endpoint list document downloaded at start.
// Until the document gave at least one valid entry, every caller gets the one default endpoint.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "startup/ServerEndpoint.h"

class ServerEndpointList : public engine::MonoBehaviour {
public:
    static constexpr int32_t DefaultPort = 81;
    static constexpr int32_t MaxLoadAttempts = 5;
    // Element and attribute names are literals, so their data() is zero-terminated for the XML reader.
    // Top element of the endpoint list; the version document and the manifest share it.
    static constexpr std::string_view DocumentRootElement = "config";
    static constexpr std::string_view EndpointElement = "server";
    static constexpr std::string_view PortAttribute = "port";

    static void DescribeMessages(engine::MessageTable& table);

    // The component of the first scene; none before its Awake or after it is destroyed.
    static engine::Ref<ServerEndpointList> Instance();

    // A copy of the downloaded entries, or the default when there is none.
    std::vector<ServerEndpoint> GetEndpoints() const;

    // Reads the entries of an endpoint list document into Entries, in order; an invalid entry is
    // skipped, an unreadable one ends the reading (what was read stays).
    void ReadDocument(std::string_view text);

    std::vector<ServerEndpoint> Entries;
    std::vector<ServerEndpoint> DefaultEndpoints;
    int32_t LoadAttempts = 0;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Coroutine LoadList();
};

// 0x3F97 pushed by the local server: the client asks for each listed goods over the wire.
#include <gtest/gtest.h>

#include <memory>

#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "tests/support/protocol/SessionHarness.h"
#include "tools/devserver/DevServer.h"

namespace {

using devserver::DevServer;
using devserver::Scenario;
using testsupport::MessageWriter;

TEST(GoodsRequestLoopback, ListedGoodsAreRequestedFromTheServer) {
    Scenario scenario = Scenario::Defaults();
    Scenario::Push push;
    push.after = Scenario::OnConnect;
    // Two listed ids must lead to two requests. The scenario has to be complete before it is
    // copied into the options and the server is built from them.
    push.body = MessageWriter(0x3F97).I32(3).Str("130001,140002").I32(0).End();
    scenario.pushes.push_back(push);
    DevServer::Options options;
    options.scenario = scenario;
    options.logRequests = false;
    DevServer server(options);
    ASSERT_NE(server.Start(), 0);

    testsupport::EventRecorder events;
    // Both names are watched before Connect, so an event raised early in the connection isn't
    // missed.
    events.Watch("Connected");
    events.Watch("Message3F97");
    base::ManualTimerService clock;
    auto session = std::make_unique<GameSession>(&clock);
    session->Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(events.WaitFor("Connected"));
    ASSERT_TRUE(events.WaitFor("Message3F97"));
    // The event alone doesn't show that the requests have reached the server, so the test waits
    // for both before copying the list.
    ASSERT_TRUE(server.WaitForRequests(0x3690, 2));

    std::vector<devserver::DecodedRequest> asked;
    for (const auto& request : server.Requests()) {
        // Other requests of the client are left out, so the count below covers this opcode alone.
        if (request.opcode == 0x3690) asked.push_back(request);
    }
    ASSERT_EQ(asked.size(), 2u);
    for (size_t i = 0; i < asked.size(); ++i) {
        EXPECT_TRUE(asked[i].exact);
        EXPECT_EQ(asked[i].Number(0), 0);
        // The requests arrive in the order of the list.
        EXPECT_EQ(asked[i].Text(1), i == 0 ? "130001" : "140002");
        EXPECT_EQ(asked[i].Number(2), 1);
    }
    session->Disconnect();
    server.Stop();
}

}  // namespace

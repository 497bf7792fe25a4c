// Endpoints accept whole host names and ports in range; the list reads its document entry by entry,
// retries a failed download up to five times, and hands out copies.
#include "startup/ServerEndpoint.h"

#include <gtest/gtest.h>

#include "startup/ServerEndpointList.h"
#include "tests/startup/StartupFixture.h"

namespace startuptest {
namespace {

// The whole text has to be a host name: a scheme, a path, a port, a space, an empty label or a
// leading hyphen makes it invalid. Ports run from 1 to 65535, both ends included.
TEST(ServerEndpoint, AcceptsOnlyWholeHostsAndPortsInRange) {
    struct Case {
        const char* host;
        bool valid;
    };
    const Case cases[] = {
        {"127.0.0.1", true},
        {"game-1.example.net", true},
        {"localhost", true},
        {"", false},
        {"evil.example/x?h=good.example", false},  // a match inside the text is not enough
        {"good.example evil", false},
        {"host:81", false},
        {"-leading.example", false},
        {"a..b", false},
        {"http://x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ServerEndpoint::IsValidHost(c.host), c.valid) << c.host;
    EXPECT_FALSE(ServerEndpoint::IsValidPort(0));
    EXPECT_TRUE(ServerEndpoint::IsValidPort(1));
    EXPECT_TRUE(ServerEndpoint::IsValidPort(65535));
    EXPECT_FALSE(ServerEndpoint::IsValidPort(65536));

    // Refused constructor values leave the empty host and port 0, which print as ":0".
    ServerEndpoint endpoint("bad host", 0);
    EXPECT_EQ(endpoint.Host(), "");
    EXPECT_EQ(endpoint.ToString(), ":0");
    EXPECT_FALSE(endpoint.IsValid());
    endpoint.SetHost("10.0.0.2");
    endpoint.SetPort(81);
    endpoint.SetHost("no/slash");
    endpoint.SetPort(70000);
    EXPECT_EQ(endpoint.ToString(), "10.0.0.2:81") << "refused values leave the old ones";
    EXPECT_TRUE(endpoint.IsValid());
}

TEST(ServerEndpoint, SavedAddressReadsBothStoredForms) {
    // The fallback "-" turns a missing result into a plain mismatch instead of reading an empty
    // optional.
    EXPECT_EQ(ServerEndpoint::SavedAddress("10.1.2.3:8081").value_or("-"), "10.1.2.3:8081");
    EXPECT_EQ(ServerEndpoint::SavedAddress("game.example").value_or("-"), "game.example");
    EXPECT_FALSE(ServerEndpoint::SavedAddress("10.1.2.3:0"));
    // The port has to be a number to its last character; "80x" is not cut down to 80.
    EXPECT_FALSE(ServerEndpoint::SavedAddress("10.1.2.3:80x"));
    EXPECT_FALSE(ServerEndpoint::SavedAddress("evil/x:80"));
    EXPECT_FALSE(ServerEndpoint::SavedAddress(""));
}

class EndpointListTest : public StartupTest {
protected:
    ServerEndpointList* MakeList() {
        auto object = engine::GameObject::Create("Endpoints");
        return object->AddComponent<ServerEndpointList>().get();
    }
};

TEST_F(EndpointListTest, ReadsValidEntriesAndStopsAtAnUnreadableOne) {
    struct Case {
        const char* document;
        std::vector<std::string> expected;
    };
    // A port that is a number out of range, or a bad host, skips that entry alone, so c.example:81
    // is still read. A missing or non-numeric port ends the reading: a.example:82 stays, and the
    // valid entry on port 83 is not reached.
    const Case cases[] = {
        {"<config><server port=\"0\">a.example</server><server port=\"65536\">b.example</server>"
         "<server port=\"81\">c.example</server></config>",
         {"c.example:81"}},
        {"<config><server port=\"82\">a.example</server><server>b.example</server>"
         "<server port=\"83\">c.example</server></config>",
         {"a.example:82"}},
        {"<config><server port=\"84\">a b</server><server port=\"x\">c.example</server></config>", {}},
        {"not xml", {}},
    };
    for (const auto& c : cases) {
        // A fresh list for each document, outside any game object, so no start-up download mixes
        // its entries in.
        ServerEndpointList list;
        list.ReadDocument(c.document);
        std::vector<std::string> read;
        for (const auto& e : list.Entries) read.push_back(e.ToString());
        EXPECT_EQ(read, c.expected) << c.document;
    }
}

TEST_F(EndpointListTest, DownloadedEntriesReachLaterCallersOnly) {
    web.SetEndpoints({{"127.0.0.1", 9001}, {"localhost", 9002}});
    auto* list = MakeList();
    EXPECT_EQ(ServerEndpointList::Instance().get(), list);
    Step();  // Start: the default is filled and the download starts
    const std::vector<ServerEndpoint> early = list->GetEndpoints();
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(early[0].ToString(), "127.0.0.1:81");
    // Entries stays empty while only the default is served, so it tells when the download has
    // arrived.
    ASSERT_TRUE(RunUntil([&] { return !list->Entries.empty(); }));
    EXPECT_EQ(early.size(), 1u) << "an array handed out before keeps its entries";
    const auto later = list->GetEndpoints();
    ASSERT_EQ(later.size(), 2u);
    // The document's order is kept, with localhost second.
    EXPECT_EQ(later[1].ToString(), "localhost:9002");
}

TEST_F(EndpointListTest, FiveFailedDownloadsThenTheDefaultStays) {
    web.Fail("/endpoints.xml", 503);
    auto* list = MakeList();
    ASSERT_TRUE(RunUntil([&] { return list->LoadAttempts == 5; }));
    // Gives a sixth request time to show up, so the count of five is a limit and not a moment in
    // passing.
    Settle();
    EXPECT_EQ(web.RequestsTo("/endpoints.xml").size(), 5u);
    EXPECT_EQ(list->LoadAttempts, 5);
    ASSERT_EQ(list->GetEndpoints().size(), 1u);
    // With nothing downloaded, callers still get the one built-in entry on port 81.
    EXPECT_EQ(list->GetEndpoints()[0].Port(), 81);
}

}  // namespace
}  // namespace startuptest

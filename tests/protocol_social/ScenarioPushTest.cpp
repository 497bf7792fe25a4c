// The local server's scenario composes these messages field by field, as the builders do.
#include <gtest/gtest.h>

#include <mutex>

#include "protocol/SessionTables.h"
#include "protocol/records/InterSocialEntry.h"
#include "tests/protocol_social/Receive.h"
#include "tests/support/protocol/builders/SocialBuilders.h"
#include "tools/devserver/Scenario.h"

namespace {

using namespace testsupport::social;

class ScenarioPush : public socialtest::ReceiveFixture {};

TEST_F(ScenarioPush, PushedSocialListAndNoticeReachTheSession) {
    auto scenario = devserver::Scenario::FromJsonText(R"({
      "pushes": [ { "after": "0x3041", "messages": [
        { "opcode": "0x3701", "fields": [ {"i32": 2}, {"text": "Ann"}, {"i32": 1}, {"text": "a"}, {"i32": 2},
                                          {"text": "Bo"}, {"i32": 3}, {"text": "b"}, {"i32": 4} ] },
        { "opcode": "0x3F63", "fields": [ {"u32": "0xFFFFFFFF"}, {"text": "hello"} ] }
      ] } ]
    })");
    ASSERT_EQ(scenario.pushes.size(), 1u);
    const auto& body = scenario.pushes[0].body;
    EXPECT_EQ(body, testsupport::Concat({SocialList({{"Ann", 1, "a", 2}, {"Bo", 3, "b", 4}}),
                                         Notification(0x3F63, {0xFFFFFFFFu, std::string("hello")})}));

    Watch({"Message3701", "Message3F63"});
    Receive(body);
    EXPECT_EQ(events.Count("Message3701"), 1u);
    EXPECT_EQ(events.Count("Message3F63"), 1u);
    auto table = session.GetSocialEntries();
    std::lock_guard lock(table->Monitor());
    ASSERT_EQ(table->Size(), 2u);
    EXPECT_EQ(table->Get("Bo")->Value2.Get(), 4);
}

}  // namespace

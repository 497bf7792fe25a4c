// The session's own entry to the goods descriptions, over templates and level tables that arrived
// as messages.
#include <mutex>

#include "protocol/describe/GameSessionDescriptionSource.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "tests/protocol_features/FeatureSession.h"
#include "tests/support/protocol/builders/FeatureBuilders.h"

namespace {

class GoodsDescriptionEntry : public FeatureSession {};

TEST_F(GoodsDescriptionEntry, SessionDescribesWhatItsMessagesBrought) {
    // One frame brings both the template 130005 and the value group 112, which maps 10 to 1 and 20
    // to 2.
    Receive(testsupport::Concat({testsupport::GoodsTemplateMessage(130005, "Ruby"),
                                 testsupport::ValueGroupsMessage({{112, {{10, 1}, {20, 2}}}})}));
    std::shared_ptr<InterGoodsTemplate> goods;
    {
        // The lock covers just the lookup; the shared pointer keeps the template alive for the
        // calls below.
        auto table = session.GetGoodsTemplates();
        std::lock_guard lock(table->Monitor());
        goods = table->Get(130005);
    }
    ASSERT_TRUE(goods);
    const std::string text = session.BuildGoodsDescription(nullptr, *goods, nullptr, nullptr, false, false, false, 0, -1, 0);
    EXPECT_NE(text.find("Ruby"), std::string::npos);
    // The same arguments through the static function must give the same text, so the session's
    // method has to stay in step with it.
    EXPECT_EQ(text, GameSessionDescriptionSource::BuildGoodsDescription(session, nullptr, *goods, nullptr, nullptr, false,
                                                                        false, false, 0, -1, 0));

    GameSessionDescriptionSource source(session);
    // Group 112 is found under class 100, and its pairs come back in ascending key order.
    auto levels = source.SlotLevelTable(100, 112);
    ASSERT_TRUE(levels.has_value()) << "0x3FD8's first hundred is the class-100 level table";
    EXPECT_EQ(*levels, (std::vector<std::pair<int32_t, int32_t>>{{10, 1}, {20, 2}}));
}

}  // namespace

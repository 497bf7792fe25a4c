// The descriptions read a live session's tables through its accessors.
#include <gtest/gtest.h>

#include <memory>

#include "DescriptionWorld.h"
#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/describe/GameSessionDescriptionSource.h"

namespace {

class SessionSource : public ::testing::Test {
protected:
    SessionSource() {
        auto templates = session.GetGoodsTemplates();
        std::lock_guard lock(templates->Monitor());
        auto amulet = std::make_shared<InterGoodsTemplate>();
        amulet->Id = 130005;
        amulet->Name = "Amulet";
        amulet->RatioValue = 15;
        templates->Set(130005, amulet);
        auto ruby = std::make_shared<InterGoodsTemplate>();
        ruby->Id = 130012;
        ruby->Name = "Ruby";
        ruby->PlainValue2 = 3;
        templates->Set(130012, ruby);
        session.GetPlayer()->PlayerClassCode = 100;
    }

    base::ManualTimerService clock;
    GameSession session{&clock, ScrambleKeys::Defaults()};
    GameSessionDescriptionSource source{session};
    DescriptionBuilder builder{source};
};

TEST_F(SessionSource, GemsRatioAndTemplatesFromTheSession) {
    InterStatRecord item;
    item.GoodsId = 130005;
    item.Position = 1;
    item.Socket1 = 130012;
    session.Settings3F48A[2].store(5);
    auto goods = source.FindGoodsTemplate(130005);
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(source.FindGoodsTemplate(1), nullptr);
    std::string text = Readable(GameSessionDescriptionSource::BuildGoodsDescription(
        session, &item, *goods, nullptr, nullptr, false, false, false, 0, -1, 0));
    EXPECT_NE(text.find("<StatLabel>Critical: </><Value>+300%</>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Enhance>Ruby|<Label>  Evasion: </><Value>3</>|</>"), std::string::npos) << text;
    session.Settings3F48A[2].store(0);
    text = Readable(builder.BuildItemStatLines(item, *goods, nullptr, nullptr, false, -1));
    EXPECT_EQ(text, "<StatLabel>Critical: </><Value>+100%</>");
}

TEST_F(SessionSource, EquipWindowsAndLevelTables) {
    {
        auto own = session.GetEquipWindows();
        std::lock_guard lock(own->Monitor());
        auto window = std::make_shared<InterEquipWindow>();
        window->SingleValue1 = 7;
        own->Set(112, window);
    }
    {
        auto owners = session.GetEquipWindowsByOwner();
        std::lock_guard lock(owners->Monitor());
        auto table = std::make_shared<EquipWindowTable>();
        auto window = std::make_shared<InterEquipWindow>();
        window->SingleValue2 = 4;
        table->Set(212, window);
        owners->Set(9, table);
    }
    auto levels = std::make_shared<KeyedTable>();
    levels->Set(Value::Int32(10), Value::Int32(1));
    levels->Set(Value::Int32(20), Value::Int32(2));
    session.Values3FD8A.Get()->Set(Value::Int32(112), Value::Table(levels));

    InterStatRecord item;
    item.Position = -8;
    EXPECT_EQ(Readable(builder.BuildSlotBonusLines(item, 0, 0)), "<StatLabel>Accuracy: </><Value>+7</>");
    EXPECT_EQ(Readable(builder.BuildSlotBonusLines(item, 101, 9)), "<StatLabel>Evasion: </><Value>+4</>");
    EXPECT_EQ(builder.BuildSlotBonusLines(item, 101, 8), "");
    auto table = source.SlotLevelTable(100, 112);
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(*table, (std::vector<std::pair<int32_t, int32_t>>{{10, 1}, {20, 2}}));
    EXPECT_FALSE(source.SlotLevelTable(100, 113).has_value());
    EXPECT_FALSE(source.SlotLevelTable(103, 112).has_value());
    EXPECT_EQ(Readable(builder.BuildSlotLevelLines(item, false, 15, 0)),
              "<EntryUnmet>[Lv20] Values :</>2 ");
}

TEST_F(SessionSource, MissingTablesDescribeNothing) {
    session.SetGoodsTemplates(nullptr);
    session.SetEquipWindows(nullptr);
    session.SetEquipWindowsByOwner(nullptr);
    EXPECT_EQ(source.FindGoodsTemplate(130005), nullptr);
    EXPECT_EQ(source.FindEquipWindow(112), nullptr);
    EXPECT_EQ(source.FindOwnerEquipWindow(9, 212), nullptr);
    InterStatRecord item;
    item.Socket1 = 130012;
    EXPECT_EQ(builder.BuildSocketLines(item), "");
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>

#include "DescriptionWorld.h"
#include "protocol/KeyedTable.h"
#include "protocol/describe/DescriptionMarkup.h"

namespace {

using M = DescriptionMarkup;

class ExtraBuilders : public ::testing::Test {
protected:
    DescriptionWorld world;
    DescriptionBuilder& builder = world.builder;
};

TEST_F(ExtraBuilders, CostLine) {
    world.player->CurrencyA = 50;
    world.player->CurrencyB = 5;
    auto& goods = world.AddTemplate(10001, "G");
    InterStatRecord item;
    struct Case {
        int32_t kind, need;
        const char* expected;
        int affordable;  // -1: no result
    };
    const Case cases[] = {
        {0, 50, "<Met>Cost:50 gold</>", 1},
        {3, 6, "<Unmet>Cost:6 bound gold</>", 0},
        {1, 0, "<Met>Cost:0 coupons</>", 1},
        {4, 1, "", -1},
    };
    for (const auto& c : cases) {
        KeyedTable parameters;
        parameters.Set(M::CostKindKey, Value::Int32(c.kind));
        parameters.Set(M::CostAmountKey, Value::Int32(c.need));
        KeyedTable results;
        EXPECT_EQ(Readable(builder.BuildCostLine(item, goods, &parameters, &results)), c.expected) << c.kind;
        if (c.affordable < 0) {
            EXPECT_TRUE(results.Empty());
        } else {
            EXPECT_EQ(results.Get(M::AffordableKey).AsBool(!c.affordable), c.affordable == 1);
        }
    }
    KeyedTable wrongType;
    wrongType.Set(M::CostKindKey, Value::Text("0"));
    wrongType.Set(M::CostAmountKey, Value::Int32(1));
    EXPECT_EQ(builder.BuildCostLine(item, goods, &wrongType, nullptr), "");
}

TEST_F(ExtraBuilders, RichShortDescription) {
    auto& goods = world.AddTemplate(10001, "Sword");
    goods.IconId = 42;
    goods.MultiUse = 2;
    InterStatRecord item;
    item.GoodsId = 10001;
    std::string divider = "<img src=\"img/divider.png\"/>";
    EXPECT_EQ(Readable(builder.BuildRichGoodsDescription(&item, goods, false, false, nullptr, nullptr)),
              "  Sword<img src=\"img/icon/i00042.png\"/>|" + divider + "|Can be used several at once");
    EXPECT_EQ(builder.BuildRichGoodsDescription(nullptr, goods, false, false, nullptr, nullptr),
              builder.BuildTemplateDescription(goods));
}

TEST_F(ExtraBuilders, SmallBuilders) {
    EXPECT_EQ(Readable(DescriptionBuilder::BuildFlagText(20001, 3)), "<Flag>Bound Locked</>");
    EXPECT_EQ(Readable(DescriptionBuilder::BuildFlagText(10001, 3)), "<Flag>Bound</>");
    EXPECT_EQ(DescriptionBuilder::BuildFlagText(10001, 2), "");
    EXPECT_EQ(Readable(DescriptionBuilder::BuildPairLine("a", 1, "b", 2, "c")),
              "<StatLabel>a</><Value>1</><StatLabel>b</><Value>2</><StatLabel>c</>");
    EXPECT_EQ(DescriptionBuilder::BuildPairLine("a", 0, "b", 2, "c"), "");
    EXPECT_EQ(Readable(DescriptionBuilder::BuildPlusLine("x", 3)), "<PlusA>+3 x</>");
    EXPECT_EQ(Readable(DescriptionBuilder::BuildPlusLineAlt("x", 3)), "<PlusB>+3 x</>");
    EXPECT_EQ(DescriptionBuilder::BuildPlusLine("x", 0), "");

    InterStatRecord item;
    item.RangeExtra2 = 4;
    item.EnhanceCount = 1;
    item.ExtraValue = 6;
    EXPECT_EQ(Readable(DescriptionBuilder::BuildItemPlusBlock(item)),
              "<Heading>Refinement</><Text> (left 9)</>|<PlusB>+4 magic</>");
    EXPECT_EQ(Readable(DescriptionBuilder::BuildExtraValueLine(item)), "<Heading>Bonus6</>");
    item.SingleBonus1 = 2;  // f15
    item.RangeExtra1 = 1;   // f17
    EXPECT_EQ(Readable(DescriptionBuilder::BuildSevenBonusBlock(item, 15)),
              "<SevenBlock>Bonuses</>|<PlusA>+2 attack</>|<PlusA>+1 defence</>|<PlusA>+4 resistance</>");
    EXPECT_EQ(DescriptionBuilder::BuildSevenBonusBlock(item, 60), "");
}

TEST_F(ExtraBuilders, SlotLevelLines) {
    auto& window = world.AddEquipWindow(112);
    window.RangeLow1 = 0;
    window.RangeHigh1 = 5;
    window.SingleValue1 = 3;
    world.levelTables[{100, 112}] = {{10, 1}, {20, 2}, {30, 3}};
    InterStatRecord item;
    item.Position = -8;
    EXPECT_EQ(Readable(builder.BuildSlotLevelLines(item, false, 25, 0)),
              "<EntryUnmet>[Lv30] ( Attack):</>0+3|<EntryUnmet>[Lv30] Values :</>3 ");
    EXPECT_EQ(Readable(builder.BuildSlotLevelLines(item, false, 30, 0)),
              "<LevelReached>[Lv30] ( Attack):</>0+3|<LevelReached>[Lv30] Values :</>3 ");
    EXPECT_EQ(builder.BuildSlotLevelLines(item, false, 30, 101), "");
    world.levelTables.clear();
    EXPECT_EQ(builder.BuildSlotLevelLines(item, false, 30, 0), "");
    item.Position = 2;
    EXPECT_EQ(builder.BuildSlotLevelLines(item, false, 30, 0), "");
    EXPECT_EQ(DescriptionBuilder::BuildSlotLevelLine("Attack", 2, 5, 1, {}), "");
    EXPECT_EQ(Readable(DescriptionBuilder::BuildSlotLevelLine("Attack", 2, 5, 1, {{1, 9}})),
              "<LevelReached>[Lv1] ((Attack):</>9+5");
}

}  // namespace

#include <gtest/gtest.h>

#include <climits>

#include "DescriptionWorld.h"

namespace {

using B = DescriptionBuilder;

class StatLines : public ::testing::Test {
protected:
    DescriptionWorld world;
    DescriptionBuilder& builder = world.builder;
};

TEST_F(StatLines, RangeLineFormats) {
    struct Case {
        int64_t low, lowBonus, high, highBonus1, highBonus2;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, 5, 0, 0, "<Label>Attack: </><Value>0</>-<Value>5</>"},
        {0, 0, 0, 0, 0, ""},
        {0, 0, 0, 0, 3, "<Label>Attack: </><Value>0</>-<Value>0</><Bonus> (3)</>"},
        {0, 0, 2, -2, 0, ""},
        {1, 2, 3, 4, 5, "<Label>Attack: </><Value>1</><Bonus> (2)</>-<Value>3</><Bonus> (4)</><Bonus> (5)</>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Readable(B::BuildRangeStatLine("Attack", c.low, c.lowBonus, c.high, c.highBonus1, c.highBonus2)),
                  c.expected);
    }
}

TEST_F(StatLines, ComparedRangeLineFormats) {
    struct Case {
        int64_t low, lowBonus, high, highBonus1;
        float reference;
        const char* expected;
    };
    const Case cases[] = {
        {5, 0, 9, 0, 12.f, "<Label>Attack: </><Unmet>5-9</>"},
        {5, 1, 9, 2, 12.f, "<Label>Attack: </><Unmet>5 (1)-9 (2)</>"},
        {5, 0, 9, 0, 9.f, "<Label>Attack: </><Value>5</>-<Value>9</>"},
        {5, 0, 9, 0, 4.f, "<Label>Attack: </><Met>5</>-<Met>9</>"},
        {5, 0, 9, 3, 0.f, "<Label>Attack: </><Value>5</>-<Value>9</><Bonus> (3)</>"},  // no reference
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Readable(B::BuildRangeStatLineCompared("Attack", c.low, c.lowBonus, c.high, c.highBonus1, 0,
                                                         c.reference)),
                  c.expected);
    }
}

TEST_F(StatLines, SingleLineFormats) {
    struct Case {
        int64_t base, bonus;
        const char* unit;
        int64_t extra1, extra2;
        const char* expected;
    };
    const Case cases[] = {
        {10, -2, "", 0, 0, "<StatLabel>Health: </><Value>+10</>"},  // the bonus only decides emptiness
        {2, -2, "", 0, 0, ""},
        {10, 5, "%", 0, 0, "<StatLabel>Health: </><Bonus>+15%</>"},
        {10, 0, "%", 2, 3, "<StatLabel>Health: </><Value>+10%</><Bonus> (5%)</>"},
        {0, 0, "", 4, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Readable(B::BuildSingleStatLine("Health", c.base, c.bonus, c.unit, c.extra1, c.extra2)), c.expected);
    }
}

TEST_F(StatLines, ComparedSingleLineFormats) {
    struct Case {
        int64_t base, bonus;
        float reference;
        int64_t extra1;
        const char* expected;
    };
    const Case cases[] = {
        {20, 0, 30.f, 5, "<StatLabel>Mana: </><Unmet>+20 (5)</>"},
        {20, 4, 30.f, 0, "<StatLabel>Mana: </><Unmet>+24</>"},
        {20, -4, 30.f, 0, "<StatLabel>Mana: </><Unmet>+20</>"},
        {20, 0, 20.f, 0, "<StatLabel>Mana: </><Value>+20</>"},
        {20, 0, 10.f, 0, "<StatLabel>Mana: </><Met>+20</>"},
        {20, 0, 0.f, 0, "<StatLabel>Mana: </><Value>+20</>"},
        {20, 3, 10.f, 1, "<StatLabel>Mana: </><Bonus>+23</><Bonus> (1)</>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Readable(B::BuildSingleStatLineCompared("Mana", c.base, c.bonus, c.reference, "", c.extra1, 0)),
                  c.expected);
    }
}

TEST_F(StatLines, ComparedValueLine) {
    EXPECT_EQ(Readable(B::BuildComparedValueLine("R", 3, 1, 2, 1, true)), "<Met>R:4</>");
    EXPECT_EQ(Readable(B::BuildComparedValueLine("R", 1, 1, 2, 1, true)), "<Unmet>R:2</>");
    EXPECT_EQ(Readable(B::BuildComparedValueLine("R", 2, 1, 2, 1, true)), "<Neutral>R:3</>");
    EXPECT_EQ(Readable(B::BuildComparedValueLine("R", 0, 0, 5, 0, false)), "");
    EXPECT_EQ(Readable(B::BuildComparedValueLine("R", 1, 0, 5, 0, false)), "<Neutral>R:1</>");
}

TEST_F(StatLines, CompareModeGolden) {
    auto& shown = world.AddTemplate(20001, "Shown");
    shown.RangeLow1 = 5;
    shown.RangeHigh1 = 9;
    shown.RangeLow2 = 3;
    shown.RangeHigh2 = 8;
    shown.RangeLow3 = 1;
    shown.RangeHigh3 = 10;
    shown.SingleValue1 = 50;
    shown.SingleValue2 = 20;
    auto entry = DescriptionWorld::Entry(203, 10);
    entry->SingleValue4 = 5;
    shown.Entries.push_back(entry);
    auto& worn = world.AddTemplate(20002, "Worn");
    worn.RangeHigh1 = 12;
    worn.RangeHigh2 = 8;
    worn.RangeHigh3 = 4;
    worn.SingleValue2 = 30;
    InterStatRecord item, wornItem;
    EXPECT_EQ(Readable(builder.BuildItemStatLines(item, shown, &wornItem, &worn, true, -1)),
              "<Label>Attack: </><Unmet>5-9</>"
              "|<Label>Magic: </><Value>3</>-<Value>8</>"
              "|<Label>Defence: </><Met>1</>-<Met>10</>"
              "|<StatLabel>Health: </><Value>+50</>"
              "|<StatLabel>Mana: </><Unmet>+20 (5)</>");
    // Without a compared template the plain formats are used.
    EXPECT_EQ(Readable(builder.BuildItemStatLines(item, shown, &wornItem, nullptr, true, -1)),
              "<Label>Attack: </><Value>5</>-<Value>9</>"
              "|<Label>Magic: </><Value>3</>-<Value>8</>"
              "|<Label>Defence: </><Value>1</>-<Value>10</>"
              "|<StatLabel>Health: </><Value>+50</>"
              "|<StatLabel>Mana: </><Value>+20</><Bonus> (5)</>");
}

TEST_F(StatLines, AttributeSlots) {
    auto& goods = world.AddTemplate(20001, "G");
    goods.RangeHigh1 = 1;
    goods.RangeHigh3 = 1;
    goods.PlainValue1 = 1;
    struct Case {
        int32_t characterCode;
        int32_t ownKind, ownValue, altKind, altValue;
        const char* expected;
    };
    const char* plain = "<Label>Attack: </><Value>0</>-<Value>1</>|<Label>Defence: </><Value>0</>-<Value>1</>"
                        "|<StatLabel>Accuracy: </><Value>+1</>";
    const Case cases[] = {
        {-1, 6, 4, 0, 0,
         "<Label>Attack: </><Value>0</><Bonus> (4)</>-<Value>1</>|<Label>Defence: </><Value>0</>-<Value>1</>"
         "|<StatLabel>Accuracy: </><Value>+1</>"},
        {777, 1, 2, 0, 0,
         "<Label>Attack: </><Value>0</>-<Value>1</>|<Label>Defence: </><Value>0</>-<Value>1</><Bonus> (2)</>"
         "|<StatLabel>Accuracy: </><Value>+1</>"},
        {5, 6, 4, 10, 3,
         "<Label>Attack: </><Value>0</>-<Value>1</>|<Label>Defence: </><Value>0</>-<Value>1</>"
         "|<StatLabel>Accuracy: </><Value>+1</><Bonus> (3)</>"},
        {0, 6, 4, 0, 9,  // 0 is not the player's id: the other pair
         "<Label>Attack: </><Value>0</>-<Value>1</>|<Label>Defence: </><Value>0</><Bonus> (9)</>-<Value>1</>"
         "|<StatLabel>Accuracy: </><Value>+1</>"},
        {-1, 11, 4, 0, 0, plain},
        {-1, -1, 4, 0, 0, plain},
    };
    for (const auto& c : cases) {
        InterStatRecord item;
        item.AttrKind = c.ownKind;
        item.AttrValue = c.ownValue;
        item.AltAttrKind = c.altKind;
        item.AltAttrValue = c.altValue;
        EXPECT_EQ(Readable(builder.BuildItemStatLines(item, goods, nullptr, nullptr, false, c.characterCode)),
                  c.expected)
            << c.characterCode << " kind " << c.ownKind;
    }
}

TEST_F(StatLines, NetLineAndRatioDivisor) {
    auto& goods = world.AddTemplate(20001, "G");
    goods.NetPlus = 2;
    goods.NetMinus = 7;
    goods.RatioValue = 15;
    InterStatRecord item;
    item.NetBonus = 1;
    EXPECT_EQ(Readable(builder.BuildItemStatLines(item, goods, nullptr, nullptr, false, -1)),
              "<StatLabel>Slowness: </><Value>+4</>|<StatLabel>Critical: </><Value>+100%</>");
    // A divisor of 0 from the server never divides: the starting value 10 stands in.
    world.divisor = 0;
    EXPECT_EQ(Readable(builder.BuildItemStatLines(item, goods, nullptr, nullptr, false, -1)),
              "<StatLabel>Slowness: </><Value>+4</>|<StatLabel>Critical: </><Value>+100%</>");
    world.divisor = 3;
    goods.NetMinus = 0;
    EXPECT_EQ(Readable(builder.BuildItemStatLines(item, goods, nullptr, nullptr, false, -1)),
              "<StatLabel>Speed: </><Value>+3</>|<StatLabel>Critical: </><Value>+500%</>");
}

TEST_F(StatLines, SlotKeys) {
    struct Case {
        int32_t position, classCode, key;
    };
    const Case cases[] = {
        {-8, 101, 212}, {-4, 100, 100}, {-4, 55, 0},   {-2, 100, 0},  {-22, 102, 310},
        {-14, 100, 101}, {-16, 0, 7},   {-13, 102, 306}, {-30, 101, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DescriptionBuilder::SlotKey(c.position, c.classCode), c.key) << c.position << " " << c.classCode;
    }
}

TEST_F(StatLines, SlotBonusLines) {
    auto& own = world.AddEquipWindow(112);
    own.RangeLow1 = 2;
    own.RangeHigh1 = 4;
    own.SingleValue1 = 7;
    world.AddOwnerEquipWindow(9, 212).SingleValue2 = 3;
    InterStatRecord item;
    item.Position = -8;
    EXPECT_EQ(Readable(builder.BuildSlotBonusLines(item, 0, 0)),
              "<Label>Attack: </><Value>2</>-<Value>4</>|<StatLabel>Accuracy: </><Value>+7</>");
    EXPECT_EQ(Readable(builder.BuildSlotBonusLines(item, 101, 9)), "<StatLabel>Evasion: </><Value>+3</>");
    EXPECT_EQ(builder.BuildSlotBonusLines(item, 101, 8), "");   // owner without a table
    EXPECT_EQ(builder.BuildSlotBonusLines(item, 102, 9), "");   // no record under key 312
    item.Position = 0;
    EXPECT_EQ(builder.BuildSlotBonusLines(item, 0, 0), "");
}

TEST_F(StatLines, ItemTypeLines) {
    auto& linked = world.AddTemplate(20077, "Bundle");
    (void)linked;
    struct Case {
        int32_t type, typeValue1, typeValue2, templateCapacity, linkedId;
        int32_t remaining, capacity, stack;
        const char* item;
        const char* kind;
    };
    const Case cases[] = {
        {1, 5, 6, 0, 0, 3, 4, 2,
         "<Label>Restores health </><Value>5</>|<Label>Restores mana </><Value>6</>"
         "|<Label>Uses left </><Value>7</><Label> times</>",
         "<Label>Restores health </><Value>5</>|<Label>Restores mana </><Value>6</>"},
        {4, 0, 6, 3, 0, 0, 0, 1, "<Label>  Strength </><Value>6</><Label>Uses </><Value>3</><Label> times</>",
         "<Label>Strength </><Value>6</><Label>Uses </><Value>3</><Label> times</>"},
        {2, 0, 0, 3, 0, 1, 0, 1, "", "<Label>Uses </><Value>3</><Label> times</>"},  // exactly 1 use: no line
        {3, 0, 0, 3, 0, 5, 0, 1, "<Label>Uses left </><Value>5</><Label> times</>",
         "<Label>Uses </><Value>3</><Label> times</>"},
        {9, 0, 0, 0, 20077, 0, 0, 0,
         "<Label>Contains </><Value>Bundle</>||<Label>Amount </><Value>0</>",
         "<Label>Contains </><Value>Bundle</>|<Label>Amount </><Value>0</>"},
        {9, 0, 0, 0, 20078, 0, 0, 0, "", ""},
        {10, 40, 0, 0, 0, 0, 0, 0, "<Label>Experience </><Value>40</>", "<Label>Experience </><Value>40</>"},
        {12, 0, 0, 0, 0, 0, 3, 0, "<Label>Stars </><Value>3 ***</>", ""},
        {12, 0, 0, 0, 0, 0, -2, 0, "<Label>Stars </><Value>-2 </>", ""},
        {20, 0, 0, 0, 0, 8, 0, 0, "<Label>Charges </><Value>8</>", ""},
        {15, 0, 0, 0, 0, 1500, 2000, 0, "<Durability>Durability 2/3</>", ""},
        {6, 1, 1, 5, 0, 5, 5, 5, "", ""},
    };
    for (const auto& c : cases) {
        auto& goods = world.AddTemplate(20001, "G");
        goods.TypeCode = c.type;
        goods.TypeValue1 = c.typeValue1;
        goods.TypeValue2 = c.typeValue2;
        goods.Capacity = c.templateCapacity;
        goods.LinkedId = c.linkedId;
        InterStatRecord item;
        item.Remaining = c.remaining;
        item.Capacity = c.capacity;
        item.StackCount = c.stack;
        EXPECT_EQ(Readable(builder.BuildItemTypeLines(item, goods)), c.item) << "type " << c.type;
        EXPECT_EQ(Readable(builder.BuildTemplateTypeLines(goods)), c.kind) << "type " << c.type;
    }
}

TEST_F(StatLines, StarMarksAreCapped) {
    auto& goods = world.AddTemplate(20001, "G");
    goods.TypeCode = 12;
    InterStatRecord item;
    item.Capacity = INT_MAX;
    std::string text = builder.BuildItemTypeLines(item, goods);
    EXPECT_LT(text.size(), 300u);
    EXPECT_NE(text.find("2147483647"), std::string::npos);
}

TEST_F(StatLines, Type11AndType13) {
    auto& goods = world.AddTemplate(20001, "G");
    goods.TypeCode = 11;
    goods.TenthValue2 = 4;
    goods.TenthValue3 = 5;
    InterStatRecord item;
    item.Remaining = 1000;
    item.Capacity = 1000;
    EXPECT_EQ(Readable(builder.BuildItemTypeLines(item, goods)),
              "<Durability>Durability 2/2</>|<Label>Growth </><Value>4</><Label> points</>"
              "|<Label>Vigour </><Value>5</><Label> points</>");
    goods.TypeCode = 13;
    goods.RangeLow1 = 35;
    EXPECT_EQ(Readable(builder.BuildTemplateTypeLines(goods)), "<Label>Chance </><Value>35%</>");
}

TEST_F(StatLines, KindStatLines) {
    struct Case {
        int32_t id;
        bool shown;
    };
    const Case cases[] = {{20001, true}, {120050, false}, {120100, false}, {125000, false}, {10001, false},
                          {130000, true}};
    for (const auto& c : cases) {
        auto& goods = world.AddTemplate(c.id, "G");
        goods.PlainValue2 = 6;
        goods.TenthValue3 = 2;
        EXPECT_EQ(!builder.BuildKindStatLines(goods).empty(), c.shown) << c.id;
    }
    auto& goods = world.AddTemplate(20001, "G");
    goods.RangeLow2 = 1;
    goods.RangeHigh2 = 2;
    goods.PlainValue2 = 6;
    goods.TenthValue3 = 2;
    EXPECT_EQ(Readable(builder.BuildKindStatLines(goods)),
              "<Label>Magic: </><Value>1</>-<Value>2</>|<StatLabel>Pierce: </><Value>+20%</>"
              "|<StatLabel>Evasion: </><Value>+6</>");
}

}  // namespace

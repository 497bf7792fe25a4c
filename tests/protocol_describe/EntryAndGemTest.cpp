#include <gtest/gtest.h>

#include "DescriptionWorld.h"

namespace {

class Entries : public ::testing::Test {
protected:
    DescriptionWorld world;
    DescriptionBuilder& builder = world.builder;
    InterGoodsTemplate& goods = world.AddTemplate(130005, "Amulet");
};

TEST_F(Entries, ConditionsAndBonusSums) {
    auto enhancement = DescriptionWorld::Entry(200, 5);
    enhancement->RangeHigh1 = 10;
    auto flag = DescriptionWorld::Entry(201, 0);
    flag->RangeHigh1 = 20;
    auto sum = DescriptionWorld::Entry(202, 6);
    sum->RangeHigh1 = 40;
    auto level = DescriptionWorld::Entry(203, 21);
    level->RangeHigh1 = 80;
    auto other = DescriptionWorld::Entry(7, 0);
    other->RangeHigh1 = 160;
    goods.Entries = {enhancement, flag, sum, level, other};

    struct Case {
        int32_t enhancement, flags, rangeBonus, playerLevel;
        int64_t sum;
    };
    const Case cases[] = {
        {4, 0, 5, 20, 0},   {5, 0, 5, 20, 10},  {5, 8, 5, 20, 30},  {0, 0, 6, 20, 40},
        {0, 0, 0, 21, 80},  {9, 15, 9, 30, 150},
    };
    for (const auto& c : cases) {
        InterStatRecord item;
        item.Enhancement = c.enhancement;
        item.Flags = c.flags;
        item.RangeBonus2 = c.rangeBonus;
        world.player->Level = c.playerLevel;
        EXPECT_EQ(builder.SumEntryBonus(item, goods, "RangeHigh1"), c.sum) << c.enhancement << " " << c.flags;
        EXPECT_EQ(builder.SumEntryBonus(item, goods, "NoSuchProperty"), 0);
    }
}

TEST_F(Entries, EntryTextsGolden) {
    auto flag = DescriptionWorld::Entry(201, 0);
    flag->SingleValue1 = 3;
    flag->TenthValue2 = 2;
    auto sum = DescriptionWorld::Entry(202, 5);
    sum->PercentValue2 = 7;
    auto enhancement = DescriptionWorld::Entry(200, 6);
    enhancement->PieceCount = 2;
    enhancement->SingleValue3 = 9;
    auto ratio = DescriptionWorld::Entry(203, 30);
    ratio->RatioValue = 25;
    goods.Entries = {flag, sum, enhancement, ratio};
    InterStatRecord item;
    item.RangeBonus1 = 6;
    item.Enhancement = 7;
    EXPECT_EQ(Readable(builder.BuildEntrySection(item, goods)),
              "|<EntryUnmet>[Free]</><EntryLabelUnmet>Speed:</><EntryValueUnmet>3</>"
              "|<EntryUnmet>[Free]</><EntryLabelUnmet>Block:</><EntryValueUnmet>20%</>"
              "|<EntryMet>[Ref5] </><EntryLabelMet>Evasion:</><EntryValueMet>7%</>"
              "|<EntryMet>[+6:</><EntryLabelMet>Health:</><EntryValueMet>9</><EntryMet> (x2)</>"
              "|<EntryUnmet>[Lv 30] </><EntryLabelUnmet>Critical:</><EntryValueUnmet>200%</>");
    // An enhancement entry shows no header of its own in the plain entry text.
    EXPECT_EQ(Readable(builder.BuildEntryText(item, goods, *enhancement)),
              "|<EntryLabelUnmet>Health:</><EntryValueUnmet>9</>");
    EXPECT_EQ(builder.BuildEntryRangeLine("Attack", 1, 2, true, ""), "");
}

TEST_F(Entries, EnhancementBands) {
    auto entry = DescriptionWorld::Entry(200, 0);
    entry->SingleValue1 = 1;
    auto shown = [&](int32_t level, int32_t threshold) {
        entry->Threshold = threshold;
        InterStatRecord item;
        item.Enhancement = level;
        std::string text = Readable(builder.BuildEnhancementEntryText(item, goods, *entry));
        if (text.empty()) return std::string("none");
        return std::string(text.find("<EntryMet>") != std::string::npos ? "met" : "unmet");
    };
    struct Case {
        int32_t threshold;
        const char* byLevel[12];  // levels -1 to 10
    };
    const Case cases[] = {
        {7, {"none", "unmet", "unmet", "unmet", "unmet", "unmet", "unmet", "unmet", "none", "none", "none", "none"}},
        {10, {"none", "unmet", "unmet", "unmet", "unmet", "unmet", "unmet", "unmet", "unmet", "unmet", "unmet",
              "met"}},
        {6, {"none", "unmet", "unmet", "unmet", "unmet", "unmet", "unmet", "met", "met", "met", "met", "met"}},
        {8, {"none", "unmet", "unmet", "unmet", "unmet", "unmet", "unmet", "unmet", "unmet", "met", "met", "met"}},
        {5, {"none", "none", "none", "none", "none", "none", "none", "none", "none", "none", "none", "none"}},
    };
    for (const auto& c : cases) {
        for (int level = -1; level <= 10; ++level) {
            EXPECT_EQ(shown(level, c.threshold), c.byLevel[level + 1]) << "threshold " << c.threshold << " level "
                                                                       << level;
        }
    }
}

TEST_F(Entries, GemLinesGolden) {
    auto& ruby = world.AddTemplate(130014, "Ruby");
    ruby.RangeLow3 = 0;
    ruby.RangeHigh3 = 25;
    ruby.PlainValue1 = 99;  // range 3 applies first
    auto& pearl = world.AddTemplate(130025, "Pearl");
    pearl.PlainValue1 = 10;
    world.AddTemplate(20004, "Stone");
    InterStatRecord item;
    item.Socket1 = 130014;
    item.Socket2 = 130025;
    item.Socket3 = 130036;  // no template: not listed
    item.Socket4 = 20004;
    // Last digits 4, 5, 6, 4: set level 4, factor 0.15.
    EXPECT_EQ(Readable(builder.BuildSocketLines(item)),
              "<Enhance>Ruby|<Label>  Gem defence: </><Value>0-</><Value>25 + set bonus 3.75</>|"
              "Pearl|<Label>  Accuracy: </><Value>10 + set bonus 1.5</>|"
              "Not a gem|</>");
    item.Socket4 = 0;
    EXPECT_EQ(Readable(builder.BuildSocketLines(item)),
              "<Enhance>Ruby|<Label>  Gem defence: </><Value>0-</><Value>25</>|"
              "Pearl|<Label>  Accuracy: </><Value>10</>|</>");
}

TEST_F(Entries, GemListedOnceAndEmptySockets) {
    auto& ruby = world.AddTemplate(130016, "Ruby");
    ruby.RangeLow1 = 1;
    ruby.RangeHigh1 = 2;
    InterStatRecord item;
    item.Socket1 = 130016;
    item.Socket2 = 130016;
    EXPECT_EQ(Readable(builder.BuildSocketLines(item)),
              "<Enhance>Ruby|<Label>  Gem attack: </><Value>1-</><Value>2</>|</>");
    item.Socket1 = 0;
    item.Socket2 = 0;
    EXPECT_EQ(builder.BuildSocketLines(item), "");
    item.Socket1 = -1;
    EXPECT_EQ(builder.BuildSocketLines(item), "");
}

TEST_F(Entries, SetLevelFactors) {
    struct Case {
        int32_t digits[4];
        const char* value;
    };
    const Case cases[] = {
        {{5, 5, 5, 9}, "<Value>10 + set bonus 3</>"},
        {{6, 7, 8, 9}, "<Value>10 + set bonus 6</>"},
        {{3, 9, 9, 9}, "<Value>10</>"},
    };
    for (const auto& c : cases) {
        DescriptionWorld local;
        InterStatRecord item;
        Relaxed<int32_t>* sockets[] = {&item.Socket1, &item.Socket2, &item.Socket3, &item.Socket4};
        for (int i = 0; i < 4; ++i) {
            int32_t id = 130100 + 10 * i + c.digits[i];
            *sockets[i] = id;
            if (i == 0) local.AddTemplate(id, "Gem").PlainValue2 = 10;
        }
        std::string text = Readable(local.builder.BuildSocketLines(item));
        EXPECT_NE(text.find(c.value), std::string::npos) << text;
    }
}

}  // namespace

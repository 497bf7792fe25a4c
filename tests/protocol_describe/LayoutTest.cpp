#include <gtest/gtest.h>

#include <climits>

#include "DescriptionWorld.h"

namespace {

class Layouts : public ::testing::Test {
protected:
    DescriptionWorld world;
    DescriptionBuilder& builder = world.builder;
};

TEST_F(Layouts, DispatchByGoodsId) {
    auto& goods = world.AddTemplate(555, "Thing");
    struct Case {
        int32_t goodsId;
        const char* expectedLayout;
    };
    const Case cases[] = {
        {10001, "short"}, {19998, "short"}, {10000, "none"}, {19999, "none"},
        {120500, "short"},  // equipment is asked first, although 120500 is an item id too
        {130005, "full"},  {20001, "full"}, {310001, "full"}, {300040, "none"},
    };
    for (const auto& c : cases) {
        InterStatRecord item;
        item.GoodsId = c.goodsId;
        item.Remaining = 1000;
        std::string text = builder.BuildGoodsDescription(&item, goods, nullptr, nullptr, false, false, false, 0, -1, 0);
        std::string layout = text.empty()                                          ? "none"
                             : text == builder.BuildShortDescription(item, goods, false) ? "short"
                                                                                   : "full";
        if (layout == "full") {
            EXPECT_EQ(text, builder.BuildFullDescription(item, goods, nullptr, nullptr, false, false, false, 0, -1, 0));
        }
        EXPECT_EQ(layout, c.expectedLayout) << c.goodsId;
    }
    // Without an item the goods kind is described, whatever its id.
    EXPECT_EQ(builder.BuildGoodsDescription(nullptr, goods, nullptr, nullptr, false, false, false, 0, -1, 0),
              builder.BuildTemplateDescription(goods));
}

TEST_F(Layouts, NameLine) {
    struct Case {
        const char* name;
        int32_t flags;
        int32_t enhancement;
        int32_t quality;
        const char* expected;
    };
    const Case cases[] = {
        {"Sword(2)", 0, 0, 0, "  Sword"},
        {"Sword(2)", 2, 0, 0, "  Sword (locked)"},
        {"Sword(2)", 3, 0, 0, "  Sword (bound)"},
        {"Sword(2)", 1, 4, 1, "<Q1>  Sword (bound)<EnhanceName> +4</></>"},
        {"[abcdef]Red(2)", 0, 0, 0, "  [abcdef]Red(2)"},  // marked names are kept as they are
        {"Mark^(2)", 0, 0, 5, "<Q5>  Mark^(2)</>"},
        {"Plain(7)", 0, 0, 6, "  Plain"},
    };
    for (const auto& c : cases) {
        auto& goods = world.AddTemplate(10001, c.name);
        goods.Quality = c.quality;
        InterStatRecord item;
        item.Flags = c.flags;
        item.Enhancement = c.enhancement;
        EXPECT_EQ(Readable(builder.BuildNameLine(item, goods)), c.expected) << c.name;
    }
}

TEST_F(Layouts, TemplateLayoutGolden) {
    auto& goods = world.AddTemplate(20005, "Potion(3)");
    goods.Quality = 2;
    goods.Capacity = 5000;
    goods.TypeCode = 1;
    goods.TypeValue1 = 50;
    goods.LevelRequirement = 10;
    goods.SingleValue2 = 30;
    goods.Text = "Heals.";
    EXPECT_EQ(Readable(builder.BuildTemplateDescription(goods)),
              "  <Q2>Potion(3)</>||<Durability>Durability 6/6</>"
              "|<Label>Restores health </><Value>50</><Label>Uses </><Value>5000</><Label> times</>"
              "||<Met>Level 10</>"
              "|"
              "|-- Stats --|<StatLabel>Mana: </><Value>+30</>"
              "|<Text>Heals.</>  "
              "|");
}

TEST_F(Layouts, TemplateLayoutRatingAndLead) {
    auto& goods = world.AddTemplate(130001, "Gem");
    goods.Rating = 7;
    EXPECT_EQ(Readable(builder.BuildTemplateDescription(goods)),
              "  Gem||<Durability>Durability 1/1</>|<Neutral>Rating:7</>||");
    goods.Quality = 9;
    goods.Rating = 0;
    EXPECT_EQ(Readable(builder.BuildTemplateDescription(goods)), "Gem||<Durability>Durability 1/1</>||");
}

TEST_F(Layouts, ShortLayoutGolden) {
    auto& goods = world.AddTemplate(10001, "Sword(2)");
    goods.Quality = 3;
    goods.Tier = 2;
    goods.TypeCode = 15;
    goods.ClassRequirement = 101;
    goods.LevelRequirement = 25;
    InterStatRecord item;
    item.GoodsId = 10001;
    item.Flags = 2;
    item.Enhancement = 3;
    item.Remaining = 4500;
    item.Capacity = 9000;
    item.SecondsLeft = 3661;
    EXPECT_EQ(Readable(builder.BuildGoodsDescription(&item, goods, nullptr, nullptr, false, false, false, 0, -1, 0)),
              "<Q3>  Sword (locked)<EnhanceName> +3</></>"
              "|<Tier>Tier 2</>"
              "||||<Durability>Durability 5/10</><Met>Level 25</><Unmet>Class: Mage</>"
              "|<Time>Time left: 1h 1m 01s</>");
}

TEST_F(Layouts, ShortLayoutPriceTextAndExpiry) {
    auto& goods = world.AddTemplate(10002, "Axe");
    goods.Price = 300;
    goods.Text = "Sharp.";
    InterStatRecord item;
    item.GoodsId = 10002;
    item.Valid = 0;
    EXPECT_EQ(Readable(builder.BuildShortDescription(item, goods, true)),
              "  Axe||<Price>Sells for 100 gold</>||<Text>Sharp.</>||<Expired>Expired</>");
}

TEST_F(Layouts, FullLayoutGolden) {
    auto& goods = world.AddTemplate(20010, "Charm");
    goods.RangeLow1 = 5;
    goods.RangeHigh1 = 9;
    InterStatRecord item;
    item.GoodsId = 20010;
    item.Position = 3;
    item.Capacity = 1000;
    item.RangeBonus1 = 2;
    EXPECT_EQ(Readable(builder.BuildGoodsDescription(&item, goods, nullptr, nullptr, false, false, false, 0, -1, 0)),
              "  Charm||<Unmet>Broken</>|  |-- Stats --|<Label>Attack: </><Value>5</>-<Value>9</><Bonus> (2)</>|");
}

TEST_F(Layouts, FullLayoutAllSections) {
    auto& goods = world.AddTemplate(130005, "Amulet");
    goods.Tier = 1;
    goods.Value68Requirement = 2;
    goods.SingleValue1 = 10;
    goods.Text = "Old.";
    goods.Price = 90;
    auto entry = DescriptionWorld::Entry(203, 15);
    entry->PlainValue1 = 4;
    goods.Entries.push_back(entry);
    auto& ruby = world.AddTemplate(130012, "Ruby");
    ruby.PlainValue2 = 3;
    world.AddEquipWindow(100 + 0).SingleValue2 = 6;
    InterStatRecord item;
    item.GoodsId = 130005;
    item.Position = -4;
    item.Remaining = 2500;
    item.Capacity = 5000;
    item.Enhancement = 2;
    item.EnhanceCount = 3;
    item.Rating = 8;
    item.Socket1 = 130012;
    item.SecondsLeft = 30;
    EXPECT_EQ(Readable(builder.BuildFullDescription(item, goods, nullptr, nullptr, false, true, false, 0, 0, 0)),
              "  Amulet<EnhanceName> +2</>"
              "||<Durability>Durability 3/6</>"
              "||<Met>Rank 2</>|"
              "|<Enhance>Enhanced +2</>"
              "|  "
              "|<Tier>Tier 1</>"
              "|<Neutral>Rating:8</>|"
              "|-- Stats --|<StatLabel>Health: </><Value>+10</>"
              "|-- Slot bonus --|<StatLabel>Evasion: </><Value>+6</>"
              "|-- Set bonus --<Text> (left 7)</>|<EntryMet>[Lv 15] </><EntryLabelMet>Accuracy:</><EntryValueMet>4</>"
              "||<Price>Sells for 15 gold</>"
              "|-- Gems --|<Enhance>Ruby|<Label>  Evasion: </><Value>3</>|</>"
              "|<Text>Old.</>  "
              "|<Time>Time left: 30s</>|"
              "|");
}

TEST_F(Layouts, Durations) {
    struct Case {
        int32_t seconds;
        const char* expected;
    };
    const Case cases[] = {
        {59, "Time left: 59s"},      {60, "Time left: 1m 00s"},   {86400, "Time left: 1d 00s"},
        {-1, ""},                    {0, "Time left: 00s"},       {90061, "Time left: 1d 1h 1m 01s"},
        {INT_MAX, "Time left: 24855d 3h 14m 07s"},
    };
    for (const auto& c : cases) EXPECT_EQ(DescriptionBuilder::FormatDuration(c.seconds), c.expected) << c.seconds;
}

TEST_F(Layouts, PriceLine) {
    struct Case {
        int32_t goodsId;
        int32_t price;
        int32_t remaining;
        int32_t capacity;
        int32_t flags;
        const char* expected;
    };
    const Case cases[] = {
        {10001, 2, 0, 0, 0, "<Price>Sells for 1 gold</>"},  // 2 / 3 is 0, shown as 1
        {10001, 300, 1, 10, 1, "<Price>Sells for 100 bound gold</>"},
        {20001, 300, 5, 10, 0, "<Price>Sells for 50 gold</>"},
        {20001, 300, 5, 0, 0, "<Price>Sells for 100 gold</>"},  // no capacity: the whole-unit price
        {20001, 300, 5, -4, 0, "<Price>Sells for 100 gold</>"},
        {20001, INT_MAX, INT_MAX, 1, 0, "<Price>Sells for 2147483647 gold</>"},
        {20001, 300, -5, 10, 0, "<Price>Sells for 1 gold</>"},
    };
    for (const auto& c : cases) {
        auto& goods = world.AddTemplate(c.goodsId, "G");
        goods.Price = c.price;
        InterStatRecord item;
        item.GoodsId = c.goodsId;
        item.Remaining = c.remaining;
        item.Capacity = c.capacity;
        item.Flags = c.flags;
        EXPECT_EQ(Readable(builder.BuildPriceLine(item, goods)), c.expected) << c.price << " " << c.capacity;
    }
}

TEST_F(Layouts, DurabilityLine) {
    InterStatRecord item;
    item.Capacity = 10000;
    item.Remaining = 999;
    EXPECT_EQ(Readable(DescriptionBuilder::BuildDurabilityLine(item)), "<Durability>Durability 1/11</>");
    item.Remaining = 0;
    EXPECT_EQ(Readable(DescriptionBuilder::BuildDurabilityLine(item)), "<Unmet>Broken</>");
}

TEST_F(Layouts, RequirementLines) {
    // The player: level 20, rank (Value68) 3, Value32 5, class 100, class extra 200.
    struct Case {
        int32_t id;
        int32_t rank;
        int32_t level;
        int32_t classCode;
        int32_t classExtra;
        const char* expected;
    };
    const Case cases[] = {
        {10001, 0, 0, 0, 0, ""},
        {10001, 0, 20, 0, 0, "<Met>Level 20</>"},
        {10001, 0, 21, 0, 0, "<Met>Level 21</>"},  // above the level, but the rank 3 exceeds 0
        {10001, 3, 21, 0, 0, "<Met>Rank 3</>|<Unmet>  Level 21</>"},
        {10001, 4, 5, 0, 0, "<Unmet>Rank 4</>|<Met>  Level 5</>"},
        {10001, 0, -3, 0, 0, "<Met>Level -3</>"},
        {150000, 0, 5, 0, 0, "<Met>Mount level 5</>"},
        {310000, 0, 6, 0, 0, "<Unmet>Mount level 6</>"},
        {310001, 0, 21, 0, 0, "<Met>Level 21</>"},
        {10001, 0, 0, 100, 0, "<Met>Class: Warrior</>"},
        {10001, 0, 0, 102, 0, "<Unmet>Class: Archer</>"},
        {10001, 0, 0, 55, 0, ""},
        {30001, 0, 0, 0, 1000, ""},
        {30001, 0, 0, 0, 0, ""},
        {30001, 0, 0, 0, 5, "<Met>Male only</>"},
        {30001, 0, 0, 0, -5, "<Met>Male only</>"},
        {30001, 0, 0, 0, 1001, "<Unmet>Female only</>"},
        {30001, 0, 10, 0, 5, "<Met>Level 10</>|<Met>Male only</>"},
        {10001, 0, 0, 0, 5, ""},  // the class extra counts only for 30001 to 39998
    };
    for (const auto& c : cases) {
        auto& goods = world.AddTemplate(c.id, "G");
        goods.Value68Requirement = c.rank;
        goods.LevelRequirement = c.level;
        goods.ClassRequirement = c.classCode;
        goods.ClassExtraRequirement = c.classExtra;
        EXPECT_EQ(Readable(builder.BuildRequirementLines(goods)), c.expected)
            << c.id << " rank " << c.rank << " level " << c.level << " class " << c.classCode << " extra "
            << c.classExtra;
    }
}

TEST_F(Layouts, RatingLine) {
    InterStatRecord item, other;
    item.Rating = 5;
    other.Rating = 9;
    auto& goods = world.AddTemplate(20001, "G");
    EXPECT_EQ(Readable(builder.BuildRatingLine(item, false, nullptr, nullptr, false)), "<Neutral>Rating:5</>");
    EXPECT_EQ(Readable(builder.BuildRatingLine(item, false, &other, &goods, true)), "<Unmet>Rating:5</>");
    EXPECT_EQ(Readable(builder.BuildRatingLine(other, false, &item, &goods, true)), "<Met>Rating:9</>");
    item.Rating = 0;
    EXPECT_EQ(builder.BuildRatingLine(item, false, nullptr, nullptr, false), "");
    // Compare without a compared item still shows the line, against 0.
    EXPECT_EQ(Readable(builder.BuildRatingLine(item, false, nullptr, nullptr, true)), "<Neutral>Rating:0</>");
}

}  // namespace

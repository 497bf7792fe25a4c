#include <gtest/gtest.h>

#include "protocol/records/InterEquipWindow.h"
#include "protocol/records/InterGoods.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterGoodsTemplateEntry.h"
#include "protocol/records/InterListRecord.h"
#include "protocol/records/InterMountTemplate.h"
#include "protocol/records/InterStatRecord.h"

namespace {

TEST(InterStatRecord, BlankRecordHasItsConstructorValues) {
    InterStatRecord record;
    for (int index = 0; index < InterStatRecord::FieldCount; ++index) {
        int32_t expected = index == 2 ? -1 : index == 5 ? 1 : 0;
        EXPECT_EQ(record.Field(index)->Get(), expected) << "f" << index;
    }
    EXPECT_EQ(record.Field(-1), nullptr);
    EXPECT_EQ(record.Field(57), nullptr);
    for (int index = 0; index < InterStatRecord::FieldCount; ++index) *record.Field(index) = 5;
    record.Reset();
    for (int index = 0; index < InterStatRecord::FieldCount; ++index) {
        int32_t expected = index == 2 ? -1 : index == 5 ? 1 : 0;
        EXPECT_EQ(record.Field(index)->Get(), expected) << "f" << index;
    }
}

TEST(InterStatRecord, IndexedFieldsMatchNamedFields) {
    InterStatRecord record;
    for (int index = 0; index < InterStatRecord::FieldCount; ++index) *record.Field(index) = 1000 + index;
    struct FieldCase {
        int32_t named;
        int index;
    };
    const FieldCase cases[] = {
        {record.Position, 0},     {record.GoodsId, 1},       {record.Capacity, 3},
        {record.Remaining, 4},    {record.Flags, 7},         {record.RangeBonus1, 10},
        {record.RangeBonus5, 14}, {record.RangeExtra1, 17},  {record.NetBonus, 22},
        {record.AltAttrValue, 25}, {record.AttrKind, 28},    {record.SingleBonus3, 34},
        {record.ExtraValue, 36},  {record.Value49, 49},      {record.StackCount, 50},
        {record.Socket1, 51},     {record.Socket4, 54},      {record.Rating, 56},
    };
    for (const auto& c : cases) EXPECT_EQ(c.named, 1000 + c.index) << "f" << c.index;
    EXPECT_EQ(record.RangeBonus(3), 1012);
    EXPECT_EQ(record.RangeExtra(5), 1021);
    EXPECT_EQ(record.Socket(2), 1052);
    EXPECT_EQ(record.Socket(0), 0);
    EXPECT_EQ(record.RangeBonus(6), 0);
}

TEST(InterGoodsTemplate, MessageIntegersFillFieldsOutOfDeclarationOrder) {
    InterGoodsTemplate goods;
    for (int number = 1; number <= InterGoodsTemplate::IntegerCount; ++number) *goods.Integer(number) = number;
    goods.Integer(31)->Set(9);
    goods.Integer(34)->Set(120001);
    EXPECT_EQ(goods.TypeCode, 9);
    EXPECT_EQ(goods.LinkedId, 120001);
    EXPECT_EQ(goods.Value34, 36);
    struct IntegerCase {
        int32_t named;
        int32_t number;
    };
    const IntegerCase cases[] = {
        {goods.Id, 1},          {goods.Capacity, 6},     {goods.ClassExtraRequirement, 11},
        {goods.RangeLow1, 12},  {goods.RangeHigh5, 21},  {goods.NetMinus, 23},
        {goods.RatioValue, 26}, {goods.TenthValue4, 30}, {goods.TypeValue1, 32},
        {goods.LinkedValue, 35}, {goods.Value37, 39},    {goods.PercentValue2, 43},
        {goods.MultiUse, 44},   {goods.Rating, 45},      {goods.Quality, 46},
    };
    for (const auto& c : cases) EXPECT_EQ(c.named, c.number);
    EXPECT_EQ(goods.RangeLow(2), 14);
    EXPECT_EQ(goods.RangeHigh(2), 15);
    EXPECT_EQ(goods.RangeLow(0), 0);
    EXPECT_EQ(goods.Integer(47), nullptr);
    EXPECT_TRUE(goods.Entries.empty());
    EXPECT_FALSE(goods.Name.IsSet());
}

TEST(InterGoodsTemplateEntry, PropertiesByNumberAndByName) {
    InterGoodsTemplateEntry entry;
    for (int number = 1; number <= InterGoodsTemplateEntry::PropertyCount; ++number) {
        *entry.Property(number) = number * 10;
        auto name = InterGoodsTemplateEntry::PropertyName(number);
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(entry.Property(name), entry.Property(number)) << name;
    }
    EXPECT_EQ(entry.ConditionKind, 30);
    EXPECT_EQ(entry.Threshold, 40);
    EXPECT_EQ(entry.RangeLow1, 90);
    EXPECT_EQ(entry.RangeHigh5, 180);
    EXPECT_EQ(entry.PieceCount, 230);
    EXPECT_EQ(entry.PercentValue2, 360);
    EXPECT_EQ(entry.Property("NoSuchProperty"), nullptr);
    EXPECT_EQ(entry.Property(37), nullptr);
}

TEST(InterEquipWindow, FieldsInWireOrder) {
    InterEquipWindow window;
    for (int number = 1; number <= InterEquipWindow::FieldCount; ++number) *window.Field(number) = number;
    EXPECT_EQ(window.Key, 1);
    EXPECT_EQ(window.RangeLow(1), 4);
    EXPECT_EQ(window.RangeHigh(5), 13);
    EXPECT_EQ(window.SingleValue2, 15);
    EXPECT_EQ(InterEquipWindow::SlotCode10, -20);
}

TEST(InterMountTemplate, SignedIntegersSkipTheUnsignedOne) {
    InterMountTemplate mount;
    for (int number = 1; number <= 48; ++number) {
        if (auto* field = mount.Integer(number)) *field = number;
    }
    EXPECT_EQ(mount.Integer(4), nullptr);
    EXPECT_EQ(mount.Id, 1);
    EXPECT_EQ(mount.Value05, 3);
    EXPECT_EQ(mount.Value06, 0u);
    EXPECT_EQ(mount.Value07, 5);
    EXPECT_EQ(mount.Value50, 48);
}

TEST(SmallRecords, Defaults) {
    InterGoods goods;
    EXPECT_EQ(goods.Field(10)->Get(), 0);
    EXPECT_EQ(goods.Field(11), nullptr);
    InterListRecord list;
    EXPECT_TRUE(list.Text == "");
    EXPECT_EQ(list.Value18, 0);
}

}  // namespace

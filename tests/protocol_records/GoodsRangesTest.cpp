#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>

#include "protocol/records/ActionKindRules.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/RecordConversions.h"
#include "protocol/records/StaticTextTable.h"

namespace {

using Predicate = bool (*)(int32_t);

struct Case {
    const char* name;
    Predicate predicate;
    int32_t value;
    bool expected;
};

TEST(GoodsRanges, PositionPredicates) {
    using T = InterGoodsTemplate;
    const Case cases[] = {
        {"bag", T::IsBagPosition, -1, false},
        {"bag", T::IsBagPosition, 0, true},
        {"bag", T::IsBagPosition, 48, true},
        {"bag", T::IsBagPosition, 49, false},
        {"bag or equipped", T::IsBagOrEquippedPosition, -25, false},
        {"bag or equipped", T::IsBagOrEquippedPosition, -24, true},
        {"bag or equipped", T::IsBagOrEquippedPosition, 48, true},
        {"bag or equipped", T::IsBagOrEquippedPosition, 49, false},
        {"from -48", T::IsPositionFromMinus48, -49, false},
        {"from -48", T::IsPositionFromMinus48, -48, true},
        {"from -48", T::IsPositionFromMinus48, -30, true},
        {"from -48", T::IsPositionFromMinus48, -29, false},
        {"from 2000", T::IsPositionFrom2000, 1999, false},
        {"from 2000", T::IsPositionFrom2000, 2000, true},
        {"from 2000", T::IsPositionFrom2000, 2360, true},
        {"from 2000", T::IsPositionFrom2000, 2361, false},
        {"equipped", T::IsEquippedPosition, -2, true},
        {"equipped", T::IsEquippedPosition, -1, false},
        {"equipped", T::IsEquippedPosition, INT32_MIN, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.predicate(c.value), c.expected) << c.name << " " << c.value;
    }
    EXPECT_EQ(T::BagSlotCount(), 49);
}

TEST(GoodsRanges, StoragePositionGrowsWithExtra) {
    struct StorageCase {
        int32_t position;
        int32_t extra;
        bool expected;
    };
    const StorageCase cases[] = {
        {999, 0, false},   {1000, 0, true},   {1047, 0, true},  {1048, 0, false},
        {1049, 2, true},   {1050, 2, false},  {1000, -48, false}, {1000, -47, true},
        {INT32_MAX, INT32_MAX, true},  // no overflow with a huge server value
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InterGoodsTemplate::IsStoragePosition(c.position, c.extra), c.expected)
            << c.position << " extra " << c.extra;
    }
}

TEST(GoodsRanges, GoodsIdPredicates) {
    using T = InterGoodsTemplate;
    const Case cases[] = {
        {"equipment", T::IsEquipmentId, 10000, false},
        {"equipment", T::IsEquipmentId, 10001, true},
        {"equipment", T::IsEquipmentId, 19998, true},
        {"equipment", T::IsEquipmentId, 19999, false},
        {"equipment", T::IsEquipmentId, 120000, false},
        {"equipment", T::IsEquipmentId, 120001, true},
        {"equipment", T::IsEquipmentId, 129998, true},
        {"equipment", T::IsEquipmentId, 129999, false},
        {"item", T::IsItemId, 20000, false},
        {"item", T::IsItemId, 20001, true},
        {"item", T::IsItemId, 100034, true},
        {"item", T::IsItemId, 100035, false},
        {"item", T::IsItemId, 110000, false},
        {"item", T::IsItemId, 110001, true},
        {"item", T::IsItemId, 120000, true},
        {"item", T::IsItemId, 120050, false},
        {"item", T::IsItemId, 120099, false},
        {"item", T::IsItemId, 120100, true},
        {"item", T::IsItemId, 249998, true},
        {"item", T::IsItemId, 249999, false},
        {"item", T::IsItemId, 310001, true},
        {"item", T::IsItemId, 310049, true},
        {"item", T::IsItemId, 310050, false},
        {"120001", T::IsIdFrom120001, 120000, false},
        {"120001", T::IsIdFrom120001, 120001, true},
        {"120001", T::IsIdFrom120001, 129998, true},
        {"120001", T::IsIdFrom120001, 129999, false},
        {"130000", T::IsIdFrom130000, 129999, false},
        {"130000", T::IsIdFrom130000, 130000, true},
        {"130000", T::IsIdFrom130000, 139998, true},
        {"130000", T::IsIdFrom130000, 139999, false},
        {"150000", T::IsIdFrom150000, 149999, false},
        {"150000", T::IsIdFrom150000, 150000, true},
        {"150000", T::IsIdFrom150000, 300039, true},
        {"150000", T::IsIdFrom150000, 300040, false},
        {"20001", T::IsIdFrom20001, 20000, false},
        {"20001", T::IsIdFrom20001, 20001, true},
        {"20001", T::IsIdFrom20001, 29998, true},
        {"20001", T::IsIdFrom20001, 29999, false},
        {"30001", T::IsIdFrom30001, 30000, false},
        {"30001", T::IsIdFrom30001, 30001, true},
        {"30001", T::IsIdFrom30001, 39998, true},
        {"30001", T::IsIdFrom30001, 39999, false},
        {"30001-129998", T::IsIdFrom30001To129998, 30000, false},
        {"30001-129998", T::IsIdFrom30001To129998, 30001, true},
        {"30001-129998", T::IsIdFrom30001To129998, 129998, true},
        {"30001-129998", T::IsIdFrom30001To129998, 129999, false},
        {"10001-10006/10041", T::IsIdFrom10001To10006Or10041, 10000, false},
        {"10001-10006/10041", T::IsIdFrom10001To10006Or10041, 10001, true},
        {"10001-10006/10041", T::IsIdFrom10001To10006Or10041, 10006, true},
        {"10001-10006/10041", T::IsIdFrom10001To10006Or10041, 10007, false},
        {"10001-10006/10041", T::IsIdFrom10001To10006Or10041, 10040, false},
        {"10001-10006/10041", T::IsIdFrom10001To10006Or10041, 10041, true},
        {"10001-10006/10041", T::IsIdFrom10001To10006Or10041, 10042, false},
        {"19016", T::IsIdFrom19016, 19015, false},
        {"19016", T::IsIdFrom19016, 19016, true},
        {"19016", T::IsIdFrom19016, 19020, true},
        {"19016", T::IsIdFrom19016, 19021, false},
        {"80001", T::IsIdFrom80001, 80000, false},
        {"80001", T::IsIdFrom80001, 80001, true},
        {"80001", T::IsIdFrom80001, 89999, true},
        {"80001", T::IsIdFrom80001, 90000, false},
        {"310001", T::IsIdFrom310001, 310000, false},
        {"310001", T::IsIdFrom310001, 310001, true},
        {"310001", T::IsIdFrom310001, 310049, true},
        {"310001", T::IsIdFrom310001, 310050, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.predicate(c.value), c.expected) << c.name << " " << c.value;
    }
}

TEST(GoodsRanges, FixedListHoldsItsIdsAndRanges) {
    for (int32_t id : InterGoodsTemplate::FixedIds()) {
        EXPECT_TRUE(InterGoodsTemplate::IsIdInFixedList(id)) << id;
    }
    std::set<int32_t> distinct(InterGoodsTemplate::FixedIds().begin(), InterGoodsTemplate::FixedIds().end());
    EXPECT_EQ(distinct.size(), 18u);
    const Case cases[] = {
        {"fixed", InterGoodsTemplate::IsIdInFixedList, 10041, false},
        {"fixed", InterGoodsTemplate::IsIdInFixedList, 10042, true},
        {"fixed", InterGoodsTemplate::IsIdInFixedList, 10060, true},
        {"fixed", InterGoodsTemplate::IsIdInFixedList, 10064, false},
        {"fixed", InterGoodsTemplate::IsIdInFixedList, 10069, true},
        {"fixed", InterGoodsTemplate::IsIdInFixedList, 10071, true},
        {"fixed", InterGoodsTemplate::IsIdInFixedList, 10072, false},
        {"fixed", InterGoodsTemplate::IsIdInFixedList, 10115, false},
        {"fixed", InterGoodsTemplate::IsIdInFixedList, 10116, true},
        {"fixed", InterGoodsTemplate::IsIdInFixedList, 10120, true},
        {"fixed", InterGoodsTemplate::IsIdInFixedList, 10121, false},
        {"fixed", InterGoodsTemplate::IsIdInFixedList, 120000, false},
        {"fixed", InterGoodsTemplate::IsIdInFixedList, 120001, true},
        {"fixed", InterGoodsTemplate::IsIdInFixedList, 120099, true},
        {"fixed", InterGoodsTemplate::IsIdInFixedList, 120100, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.predicate(c.value), c.expected) << c.name << " " << c.value;
    }
}

TEST(GoodsRanges, RegisteredIdsAreThoseTheServerRegistered) {
    auto& registered = InterGoodsTemplate::RegisteredGoods();
    EXPECT_FALSE(InterGoodsTemplate::IsRegisteredId(77001));
    {
        std::lock_guard lock(registered.Monitor());
        registered.Entries.Set(77001, nullptr);
    }
    EXPECT_TRUE(InterGoodsTemplate::IsRegisteredId(77001));
    EXPECT_FALSE(InterGoodsTemplate::IsRegisteredId(77002));
    std::lock_guard lock(registered.Monitor());
    registered.Entries.Remove(77001);
}

TEST(ActionKindRules, Groups) {
    struct KindCase {
        int32_t kind;
        bool groupOne;
        int32_t group;
    };
    const KindCase cases[] = {
        {99, false, 0},   {100, true, 1},  {101, true, 1},  {102, true, 1},  {103, true, 1},
        {104, false, 1},  {105, false, 0}, {106, true, 1},  {107, false, 1}, {199, false, 1},
        {200, false, 0},  {400, false, 2}, {599, false, 2}, {600, false, 0}, {-150, false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ActionKindRules::IsGroupOneKind(c.kind), c.groupOne) << c.kind;
        EXPECT_EQ(ActionKindRules::GroupOfKind(c.kind), c.group) << c.kind;
    }
}

TEST(RecordConversions, ZeroPad5FillsToFiveCharacters) {
    struct PadCase {
        int32_t n;
        const char* expected;
    };
    const PadCase cases[] = {
        {7, "00007"},     {0, "00000"},   {9, "00009"},     {10, "00010"},     {42, "00042"},
        {99, "00099"},    {100, "00100"}, {512, "00512"},   {1234, "01234"},   {9999, "09999"},
        {10000, "10000"}, {123456, "123456"}, {-5, "0000-5"}, {-123, "0000-123"},
    };
    for (const auto& c : cases) EXPECT_EQ(ZeroPad5(c.n), c.expected) << c.n;
}

TEST(RecordConversions, TicksToSecondsTruncatesTowardZero) {
    EXPECT_EQ(TicksToSeconds(0), 0);
    EXPECT_EQ(TicksToSeconds(9999999), 0);
    EXPECT_EQ(TicksToSeconds(10000000), 1);
    EXPECT_EQ(TicksToSeconds(-19999999), -1);
    EXPECT_EQ(TicksToSeconds(INT32_MAX), 214);
}

TEST(StaticTextTable, RolesHoldDistinctTextsAndOtherFieldsAreEmpty) {
    EXPECT_FALSE(StaticTextTable::Text(91).empty());
    EXPECT_FALSE(StaticTextTable::Text(92).empty());
    EXPECT_EQ(StaticTextTable::Text(StaticText::ChatLabel3F35), StaticTextTable::Text(91));
    EXPECT_EQ(StaticTextTable::Text(0), "");
    EXPECT_EQ(StaticTextTable::Text(431), "");
    std::set<std::string> texts;
    int used = 0;
    // The world line of 0x3F35 reads under the same label as the world chat line.
    EXPECT_EQ(StaticTextTable::Text(StaticText::ChatLabel3F35), StaticTextTable::Text(StaticText::ChatLabel3102));
    for (int field = 1; field <= StaticTextTable::FieldCount; ++field) {
        auto text = StaticTextTable::Text(field);
        if (text.empty() || field == static_cast<int>(StaticText::ChatLabel3F35)) continue;
        ++used;
        texts.insert(std::string(text));
    }
    EXPECT_EQ(texts.size(), static_cast<size_t>(used));
}

}  // namespace

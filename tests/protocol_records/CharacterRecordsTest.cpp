#include <gtest/gtest.h>

#include <memory>

#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterSlotEntry.h"
#include "protocol/records/InterZoneEntry.h"

namespace {

std::shared_ptr<InterSlotEntry> Slot(int32_t valueB) {
    auto entry = std::make_shared<InterSlotEntry>();
    entry->SlotValueB = valueB;
    return entry;
}

TEST(InterPlayer, StartsWithItsDefaults) {
    InterPlayer player;
    EXPECT_FALSE(player.Name.IsSet());
    EXPECT_TRUE(player.GroupName == "");
    EXPECT_TRUE(player.ExtraTextH == "");
    EXPECT_EQ(player.Id, 0u);
    EXPECT_EQ(player.Kind, 0);
    EXPECT_EQ(player.Value78, 108);
    EXPECT_FALSE(player.Hidden);
    const int32_t blockDefaults[] = {player.Value148, player.Value149, player.Value150,
                                     player.Value151, player.Value152, player.Value153,
                                     player.Value154, player.Value155, player.Value156};
    const int32_t expected[] = {17, 20, 20, 40, 40, 400, 1000, 10, 20};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(blockDefaults[i], expected[i]) << "Value" << 148 + i;
    EXPECT_TRUE(player.Flag160);
    EXPECT_EQ(player.Value147, 0);
    EXPECT_EQ(player.Value157, 0);
    EXPECT_EQ(player.Mount.Get(), nullptr);
    EXPECT_EQ(player.MountState.Get(), nullptr);
    EXPECT_TRUE(player.BagItems.Empty());
    EXPECT_TRUE(player.Goods.Empty());
    EXPECT_TRUE(player.MemberList.empty());
}

TEST(InterCharacter, SlotSixteenHidesOtherCharactersForGood) {
    InterCharacter other;
    other.Kind = 5;
    other.CellX = 12;
    other.CellY = 7;
    EXPECT_EQ(other.GetVisibleCellX(), 12);
    other.SlotTable.Set(16, Slot(1));
    EXPECT_EQ(other.GetVisibleCellX(), InterCharacter::HiddenCell);
    EXPECT_EQ(other.GetVisibleCellY(), InterCharacter::HiddenCell);
    other.SlotTable.Remove(16);
    EXPECT_EQ(other.GetVisibleCellX(), InterCharacter::HiddenCell);
    EXPECT_TRUE(other.Hidden);
}

TEST(InterCharacter, OwnRecordAndOtherSlotsNeverHide) {
    InterCharacter own;
    own.Kind = InterCharacter::OwnKind;
    own.CellX = 3;
    own.CellY = 4;
    own.SlotTable.Set(16, Slot(1));
    EXPECT_EQ(own.GetVisibleCellX(), 3);
    EXPECT_EQ(own.GetVisibleCellY(), 4);

    InterCharacter other;
    other.Kind = 5;
    other.CellX = 8;
    other.SlotTable.Set(15, Slot(5));
    other.SlotTable.Set(16, Slot(0));
    other.SlotTable.Set(16, nullptr);
    EXPECT_EQ(other.GetVisibleCellX(), 8);
}

TEST(InterCharacter, SlotCountAboveOne) {
    InterCharacter character;
    character.SlotTable.Set(2, Slot(1));
    character.SlotTable.Set(3, Slot(2));
    EXPECT_FALSE(character.HasSlotCountAbove1(2));
    EXPECT_TRUE(character.HasSlotCountAbove1(3));
    EXPECT_FALSE(character.HasSlotCountAbove1(4));
    EXPECT_EQ(character.GetValue61(), 0);
}

TEST(InterMapInfo, StartsWithItsDefaults) {
    InterMapInfo map;
    EXPECT_TRUE(map.MapName == "");
    EXPECT_FALSE(map.PreviousName.IsSet());
    EXPECT_EQ(map.MapValueA, -1);
    EXPECT_EQ(map.MapValueB, -1);
    EXPECT_EQ(map.ValueC, 0);
    EXPECT_FALSE(map.FlagA);
    for (const auto& value : map.Values3F54) EXPECT_EQ(value, 0);
    EXPECT_FALSE(map.IsNearAnyZone(0, 0));
}

TEST(InterMapInfo, ZoneRangeIsManhattanAndInclusive) {
    InterMapInfo map;
    auto zone = std::make_shared<InterZoneEntry>();
    zone->X = 10;
    zone->Y = 10;
    zone->Range = 3;
    map.Zones.push_back(zone);
    struct ZoneCase {
        int32_t x, y;
        bool near;
    };
    const ZoneCase cases[] = {
        {12, 11, true}, {10, 13, true}, {12, 12, false}, {7, 10, true}, {10, 6, false},
        {INT32_MIN, INT32_MAX, false},
    };
    for (const auto& c : cases) EXPECT_EQ(map.IsNearAnyZone(c.x, c.y), c.near) << c.x << "," << c.y;
}

}  // namespace

// Player record messages: value blocks, skills, progress records, the viewed character and the
// member list, with hostile counts.
#include <gtest/gtest.h>

#include "protocol/PayloadKeys.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterProgressEntry.h"
#include "protocol/records/InterSkillEntry.h"
#include "protocol/records/StaticTextTable.h"
#include "tests/protocol_world/WorldFixture.h"

namespace worldtest {
namespace {

class PlayerMessages : public WorldSession {
protected:
    PlayerMessages() {
        for (auto name : {"Message3F09", "Message3FA2A", "Message3FA2B", "Message3F10", "Message3F13", "Message3F08",
                          "Message3F20", "Message3F23", "Message3F24"}) {
            events.Watch(name);
        }
        Populate();
    }

    std::vector<std::shared_ptr<KeyedTable>> Members() {
        std::lock_guard lock(Player().Monitor());
        return Player().MemberList;
    }
};

MessageWriter Block(uint16_t opcode, int first, int count) {
    MessageWriter m(opcode);
    for (int i = 0; i < count; ++i) m.I32(first + i);
    return m;
}

TEST_F(PlayerMessages, ValueBlocksFillTheirFieldsInOrder) {
    Player().Value77 = 5;
    Receive(Block(0x3F09, 1, 27).End());
    EXPECT_EQ(Player().BarAMax.Get(), 1);
    EXPECT_EQ(Player().Value105.Get(), 8);
    EXPECT_EQ(Player().Value40.Get(), 9);
    EXPECT_EQ(Player().Value53.Get(), 22);
    EXPECT_EQ(Player().Value37.Get(), 26);
    EXPECT_EQ(Player().Value77.Get(), 27);
    auto table = events.Payloads("Message3F09").back().AsTable();
    EXPECT_EQ(table->GetInt32(PayloadKey::Value77Before), 5);
    EXPECT_EQ(table->GetInt32(PayloadKey::Value77After), 27);

    Receive(Block(0x3F9F, 100, 17).End());
    EXPECT_EQ(Player().Value128.Get(), 100);
    EXPECT_EQ(Player().Value144.Get(), 116);

    Receive(Block(0x3F10, 1, 12).End());
    EXPECT_EQ(Player().CurrencyA.Get(), 1);
    EXPECT_EQ(Player().CurrencyF.Get(), 6);
    EXPECT_EQ(events.Payloads("Message3F10").back().AsTable()->GetInt32(PayloadKey::Currency6), 12);

    Receive(MessageWriter(0x3F13).U32(0xFFFFFFF0u).U32(0xFFFFFFFFu).I32(-3).End());
    EXPECT_EQ(Player().BarCCurrent.Get(), 0xFFFFFFF0u);
    EXPECT_EQ(events.Payloads("Message3F13").back().AsTable()->GetInt32(PayloadKey::BarCValue), -3);

    Receive(Block(0x3FCD, 31, 3).End());
    EXPECT_EQ(Player().Value33.Get(), 33);
    Receive(MessageWriter(0x3F18).Str("guild").I32(1).I32(2).I32(3).End());
    EXPECT_EQ(Player().GroupName.Get(), "guild");
    EXPECT_EQ(Player().GroupValueB.Get(), 3);
    Receive(MessageWriter(0x3F14).I32(50).End());
    EXPECT_EQ(Player().Level.Get(), 50);
    Receive(MessageWriter(0x3301).I32(51).End());
    EXPECT_EQ(Player().Value110.Get(), 51);
}

TEST_F(PlayerMessages, BlockOrCharacterFormOf3FA2) {
    Receive(Block(0x3FA2, 99999, 28).End());
    EXPECT_EQ(Player().Value68.Get(), 99999);
    EXPECT_EQ(Player().Value111.Get(), 100000);
    EXPECT_EQ(Player().Value156.Get(), 100024);
    EXPECT_EQ(Player().Value154.Get(), 100026);
    EXPECT_EQ(events.Count("Message3FA2A"), 1u);

    struct Case {
        int32_t v, w;
        int32_t player68, wolf68;
        size_t eventsB;
    };
    for (const Case& c : {Case{100000, 0, 0, 0, 0}, Case{100007, 2, 0, 7, 1}, Case{100009, 77, 0, 7, 1}}) {
        Receive(MessageWriter(0x3FA2).I32(c.v).I32(c.w).End());
        EXPECT_EQ(Player().Value68.Get(), c.player68);
        EXPECT_EQ(Character("2")->Value68.Get(), c.wolf68);
        EXPECT_EQ(events.Count("Message3FA2B"), c.eventsB);
    }
    EXPECT_TRUE(events.Payloads("Message3FA2B")[0] == Value::Int32(2));
}

TEST_F(PlayerMessages, SkillEntriesUpdateInPlaceAndIdZeroEmpties) {
    Receive(world::SkillEntry(7, 1, 2, 3, 4));
    std::shared_ptr<InterSkillEntry> first;
    {
        std::lock_guard lock(Player().Monitor());
        first = Player().Skills.Get(7);
    }
    ASSERT_TRUE(first);
    Receive(world::SkillEntry(7, 5, 6, 7, 8));
    {
        std::lock_guard lock(Player().Monitor());
        EXPECT_EQ(Player().Skills.Get(7), first);
    }
    EXPECT_EQ(first->ValueD.Get(), 8);
    auto table = events.Payloads("Message3F08").back().AsTable();
    EXPECT_EQ(table->GetInt32(PayloadKey::SkillValueD), 8);
    EXPECT_EQ(table->GetInt32(PayloadKey::ActionA), 7);

    Receive(world::SkillEntry(0, 1, 1, 1, 1));
    EXPECT_TRUE(Player().Skills.Empty());
    EXPECT_EQ(events.Payloads("Message3F08").back().AsTable()->GetInt32(PayloadKey::ActionA), 0);

    Receive(world::SkillEntry(3, 1, 1, 1, 1));
    Receive(MessageWriter(0x3F20).I32(9).End());
    EXPECT_TRUE(Player().Skills.Empty());
    EXPECT_EQ(Player().Value108.Get(), 9);
}

TEST_F(PlayerMessages, ProgressRecordsReplaceByFirstValue) {
    Receive(Block(0x3F26, 4, 9).End());
    Receive(MessageWriter(0x3F26).I32(4).I32(99).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).End());
    auto table = session.GetProgressCounters();
    std::lock_guard lock(table->Monitor());
    ASSERT_EQ(table->Size(), 1u);
    EXPECT_EQ(table->Get(4)->Value2.Get(), 99);
}

TEST_F(PlayerMessages, ViewedCharacterGetsThePlaceholderName) {
    Receive(MessageWriter(0x3391).I32(-4).End());
    EXPECT_EQ(session.ViewedCharacterId.load(), -4);
    EXPECT_EQ(session.GetViewedCharacter()->Name.Get(), StaticTextTable::Text(StaticText::ViewedCharacterName));
}

TEST_F(PlayerMessages, MemberListKeepsTheCarriedValuesByName) {
    Receive(world::MemberList(1, 2, "a", "b", {{"Ann", {1, 2, 3, 4, 5}}, {"Bob", {6, 7, 8, 9, 10}}}));
    Receive(world::MemberValues(3, {{11, 12, 13}, {21, 22, 23}}));
    auto members = Members();
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[1]->GetInt32(PayloadKey::MemberCarry), 21);
    EXPECT_EQ(members[1]->GetInt32(PayloadKey::AmountB), 23);
    EXPECT_EQ(Player().Value60.Get(), 3);

    Receive(world::MemberList(4, 5, "c", "d", {{"Bob", {}}, {"Cid", {}}}));
    members = Members();
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0]->GetText(PayloadKey::Name), "Bob");
    EXPECT_EQ(members[0]->GetInt32(PayloadKey::MemberCarry), 21) << "a member named as before keeps its values";
    EXPECT_EQ(members[0]->GetInt32(PayloadKey::AmountA), 22);
    EXPECT_FALSE(members[1]->Contains(PayloadKey::MemberCarry)) << "a new name starts without them";
    EXPECT_EQ(Player().ExtraTextA.Get(), "c");
    EXPECT_EQ(Player().Value109.Get(), 5);
    EXPECT_EQ(events.Count("Message3F23"), 2u);
}

TEST_F(PlayerMessages, MemberValuesBeyondTheListAreNotRead) {
    Receive(world::MemberList(0, 0, "", "", {{"Ann", {}}}));
    // Three entries announced and sent for a one-member list: the surplus stays unread.
    Receive(world::MemberValues(0, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}), false);
    EXPECT_EQ(events.Count("ErrorText"), 1u);
    // A message longer than its count is malformed as a whole: nothing of it is applied.
    EXPECT_NE(Members()[0]->GetInt32(PayloadKey::MemberCarry), 1);
    EXPECT_EQ(events.Count("Message3F24"), 0u);
}

TEST_F(PlayerMessages, HostileCountsCostNoMoreThanTheMessage) {
    struct Case {
        const char* what;
        Bytes message;
    };
    const Case cases[] = {
        {"member list 2^31", MessageWriter(0x3F23).I32(0).I32(0).Str("").Str("").U32(0x80000000u).Str("Ann").End()},
        {"member list 2^31-1", MessageWriter(0x3F23).I32(0).I32(0).Str("").Str("").I32(0x7FFFFFFF).Str("Ann").End()},
        {"member values", MessageWriter(0x3F24).I32(0).I32(0x7FFFFFFF).I32(1).I32(2).I32(3).End()},
        {"member values 2^31", MessageWriter(0x3F24).I32(0).U32(0x80000000u).End()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Receive(c.message, false);
        EXPECT_LE(Members().size(), c.message.size());
    }
}

}  // namespace
}  // namespace worldtest

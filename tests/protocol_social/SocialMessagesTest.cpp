// Social entries and member tables, another character's goods, the player's entries, list records,
// goods registration and the value notices, fed through the receive path.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "protocol/IntegerTable.h"
#include "protocol/KeyedTable.h"
#include "protocol/OpcodeTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/SessionTables.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterGoods.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterListRecord.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterSocialEntry.h"
#include "protocol/records/InterStateEntry.h"
#include "tests/protocol_social/Receive.h"
#include "tests/support/protocol/builders/SocialBuilders.h"

namespace {

using namespace testsupport::social;
using testsupport::Bytes;
using testsupport::MessageWriter;

constexpr int32_t HostileCount = std::numeric_limits<int32_t>::max();

class SocialMessages : public socialtest::ReceiveFixture {
protected:
    SocialMessages() {
        Watch({"Message3701", "Message3711", "Message3751", "Message3761", "Message3771", "Message3411",
               "Message3F12", "Message3351", "Message3341", "Message33A1", "Message3431", "Message34A2",
               "Message3F21", "Message3F99", "Message3F9A", "Message3FA1"});
    }

    std::shared_ptr<InterSocialEntry> Entry(const std::string& name) {
        auto table = session.GetSocialEntries();
        std::lock_guard lock(table->Monitor());
        return table->Get(name);
    }
    size_t EntryCount() {
        auto table = session.GetSocialEntries();
        std::lock_guard lock(table->Monitor());
        return table->Size();
    }
};

// ---------------------------------------------------------------- social entries

TEST_F(SocialMessages, WholeListInstallsANewTable) {
    auto old = session.GetSocialEntries();
    {
        std::lock_guard lock(old->Monitor());
        old->Set("Gone", std::make_shared<InterSocialEntry>());
    }
    Receive(SocialList({{"Ann", 1, "a", 2}, {"Bo", 3, "b", 4}}));
    auto table = session.GetSocialEntries();
    EXPECT_NE(table, old);
    EXPECT_EQ(old->Size(), 1u) << "a reader of the old table keeps it whole";
    ASSERT_EQ(EntryCount(), 2u);
    EXPECT_FALSE(Entry("Gone"));
    auto bo = Entry("Bo");
    EXPECT_EQ(bo->Name.Get(), "Bo");
    EXPECT_EQ(bo->Value1.Get(), 3);
    EXPECT_EQ(bo->TextA.Get(), "b");
    EXPECT_EQ(bo->Value2.Get(), 4);
    EXPECT_TRUE(events.Payloads("Message3701").at(0).IsNull());

    Receive(SocialList({}));
    EXPECT_EQ(EntryCount(), 0u);
    EXPECT_EQ(events.Count("Message3701"), 2u);
}

TEST_F(SocialMessages, EntriesAreStoredUnderTheirNameAndReplace) {
    struct Case {
        const char* what;
        Bytes message;
        std::function<void(const InterSocialEntry&)> check;
        const char* event;
    };
    const Case cases[] = {
        {"full entry", SocialEntry({"Ann", 1, "ta", "tb", 3, "tc", 4, 2, 5, 6, 7}),
         [](const InterSocialEntry& e) {
             EXPECT_EQ(e.Value1.Get(), 1);
             EXPECT_EQ(e.TextA.Get(), "ta");
             EXPECT_EQ(e.TextB.Get(), "tb");
             EXPECT_EQ(e.Value3.Get(), 3);
             EXPECT_EQ(e.TextC.Get(), "tc");
             EXPECT_EQ(e.Value4.Get(), 4);
             EXPECT_EQ(e.Value2.Get(), 2);
             EXPECT_EQ(e.Value5.Get(), 5);
             EXPECT_EQ(e.Value7.Get(), 7);
         },
         "Message3711"},
        {"short entry replaces it", SocialEntryShort({"Ann", 11, 12, "sc", 13, 15, 16, 17}),
         [](const InterSocialEntry& e) {
             EXPECT_EQ(e.Value1.Get(), 11);
             EXPECT_EQ(e.Value2.Get(), 12);
             EXPECT_EQ(e.TextC.Get(), "sc");
             EXPECT_EQ(e.Value3.Get(), 13);
             EXPECT_EQ(e.Value4.Get(), 0);
             EXPECT_FALSE(e.TextA.IsSet());
             EXPECT_EQ(e.Value5.Get(), 15);
             EXPECT_EQ(e.Value6.Get(), 16);
             EXPECT_EQ(e.Value7.Get(), 17);
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = events.Count("Message3711");
        Receive(c.message);
        ASSERT_EQ(EntryCount(), 1u);
        c.check(*Entry("Ann"));
        EXPECT_EQ(events.Count("Message3711"), before + (c.event ? 1 : 0));
    }
}

TEST_F(SocialMessages, ClearEmptiesTheTableAndRefreshRaisesTheListEvent) {
    Receive(SocialList({{"Ann"}}));
    auto table = session.GetSocialEntries();
    Receive(SocialClear());
    EXPECT_EQ(session.GetSocialEntries(), table);
    EXPECT_EQ(EntryCount(), 0u);
    EXPECT_EQ(events.Count("Message3701"), 1u);
    Receive(SocialRefresh());
    EXPECT_EQ(events.Count("Message3701"), 2u);
}

TEST_F(SocialMessages, MemberTablesGoWhereTheirKindSays) {
    using Slot = RecordRef<KeyedTable> InterSocialEntry::*;
    struct Case {
        const char* what;
        Bytes message;
        const char* event;
        Slot slot;            // the member table that changes; nullptr: none does
        int expectedSize;     // -1: the slot holds nothing
    };
    const Member m1{"m1", {1, 2, 3, 4, 5}, {6, 7, 8, 9}};
    const Member m2{"m2", {}, {}};
    const Case cases[] = {
        {"kind 101", SocialMembers("Ann", 101, {m1, m2}), "Message3751", &InterSocialEntry::MembersA, 2},
        {"kind 100", SocialMembers("Ann", 100, {m1}), "Message3751", &InterSocialEntry::MembersB, 1},
        {"kind 102", SocialMembers("Ann", 102, {m1}), "Message3751", nullptr, 0},
        {"texts C", SocialMemberTextsC("Ann", {"x", "y", "z"}), "Message3761", &InterSocialEntry::MembersC, 3},
        {"texts C, none", SocialMemberTextsC("Ann", {}), "Message3761", &InterSocialEntry::MembersC, -1},
        {"texts D, none", SocialMemberTextsD("Ann", {}), "Message3771", &InterSocialEntry::MembersD, 0},
        {"texts D", SocialMemberTextsD("Ann", {"x"}), "Message3771", &InterSocialEntry::MembersD, 1},
        {"unknown name", SocialMembers("Nobody", 101, {m1}), "Message3751", nullptr, 0},
    };
    const Slot slots[] = {&InterSocialEntry::MembersA, &InterSocialEntry::MembersB, &InterSocialEntry::MembersC,
                          &InterSocialEntry::MembersD};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Receive(SocialList({{"Ann"}}));  // a fresh entry without member tables
        const size_t before = events.Count(c.event);
        Receive(c.message);
        EXPECT_EQ(events.Count(c.event), before + 1) << "raised whether or not the entry exists";
        EXPECT_TRUE(events.Payloads(c.event).back().IsNull());
        auto entry = Entry("Ann");
        for (Slot slot : slots) {
            auto members = ((*entry).*slot).Get();
            if (slot != c.slot) {
                EXPECT_FALSE(members);
                continue;
            }
            if (c.expectedSize < 0) {
                EXPECT_FALSE(members);
            } else {
                ASSERT_TRUE(members);
                EXPECT_EQ(members->Size(), static_cast<size_t>(c.expectedSize));
            }
        }
    }
}

TEST_F(SocialMessages, MemberTablesCarryTheirFieldsByKey) {
    Receive(SocialList({{"Ann"}}));
    Receive(SocialMembers("Ann", 101, {{"m1", {-1, 2, 3, 4, 5}, {6, 7, 8, 9}}}));
    auto member = Entry("Ann")->MembersA.Get()->Get("m1").AsTable();
    ASSERT_TRUE(member);
    EXPECT_EQ(member->GetText(PayloadKey::SocialMember), "m1");
    EXPECT_EQ(member->Get(PayloadKey::NoticeText), Value::Int32(-1)) << "shorts are signed";
    EXPECT_EQ(member->GetInt32(PayloadKey::SocialShortB), 2);
    EXPECT_EQ(member->GetInt32(PayloadKey::SocialShortD), 4);
    EXPECT_EQ(member->GetInt32(PayloadKey::RegisteredValue), 5);
    EXPECT_EQ(member->GetInt32(PayloadKey::SocialValueA), 6);
    EXPECT_EQ(member->GetInt32(PayloadKey::SocialValueC), 8);
    EXPECT_EQ(member->GetInt32(PayloadKey::MemberLast), 9);
    EXPECT_EQ(member->Size(), 10u);

    Receive(SocialMemberTextsD("Ann", {"p"}));
    auto text = Entry("Ann")->MembersD.Get()->Get("p").AsTable();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText(PayloadKey::SocialMember), "p");
}

// ---------------------------------------------------------------- goods and records

TEST_F(SocialMessages, CharacterGoodsReachTheTableAndTheViewedCharacter) {
    struct Case {
        const char* what;
        uint32_t id;
        bool inTable;
        bool viewed;
    };
    const Case cases[] = {
        {"in the table only", 3000000001u, true, false},
        {"viewed only", 3000000002u, false, true},
        {"both", 3000000003u, true, true},
        {"neither", 3000000004u, false, false},
    };
    auto map = session.MapInfo.Get();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto inTable = std::make_shared<InterCharacter>();
        if (c.inTable) {
            std::lock_guard lock(map->Monitor());
            map->CharactersByKey.Set(std::to_string(c.id), inTable);
        }
        auto viewed = std::make_shared<InterCharacter>();
        session.SetViewedCharacter(viewed);
        session.ViewedCharacterId = c.viewed ? static_cast<int32_t>(c.id) : 0;

        Receive(CharacterGoods(c.id, "look", 54, {{1, 2, 3, 4, 5, 6, 7}, {11, 12, 13, 14, 15, 16, 17}}));

        for (auto [character, expected] : {std::pair{inTable, c.inTable}, std::pair{viewed, c.viewed}}) {
            std::lock_guard lock(character->Monitor());
            if (!expected) {
                EXPECT_TRUE(character->GoodsList.empty());
                EXPECT_EQ(character->Value54.Get(), 0);
                continue;
            }
            EXPECT_EQ(character->Value54.Get(), 54);
            ASSERT_EQ(character->GoodsList.size(), 2u);
            EXPECT_EQ(character->GoodsList[1]->Id.Get(), 11);
            EXPECT_EQ(character->GoodsList[1]->Value7.Get(), 17);
            EXPECT_EQ(character->GoodsList[1]->Value8.Get(), 0);
        }
        auto table = events.Payloads("Message3411").back().AsTable();
        ASSERT_TRUE(table);
        EXPECT_EQ(table->Get(PayloadKey::CharacterId), Value::UInt32(c.id));
        EXPECT_EQ(table->GetText(PayloadKey::Text), "look");
        EXPECT_EQ(table->GetInt32(PayloadKey::Key3411), 54);
        EXPECT_EQ(table->GetInt32(PayloadKey::Count), 2);
        auto list = table->Get(PayloadKey::GoodsList).AsList();
        ASSERT_TRUE(list);
        ASSERT_EQ(list->Size(), 2u);
        EXPECT_EQ(list->At(0).AsRecordOf<InterGoods>()->Value3.Get(), 3);
    }
}

TEST_F(SocialMessages, PlayerEntriesAreStoredAndUpdated) {
    Receive(PlayerEntry({42, 7, {-1, 2, 3, 4}, 9, "first", "second"}));
    auto player = session.GetPlayer();
    std::shared_ptr<InterStateEntry> entry;
    {
        std::lock_guard lock(player->Monitor());
        entry = player->StateEntries.Get(42);
    }
    ASSERT_TRUE(entry);
    EXPECT_EQ(events.Payloads("Message3F12").at(0).AsRecordOf<InterStateEntry>(), entry);
    EXPECT_EQ(entry->ValueA.Get(), 7);
    EXPECT_EQ(entry->ShortA.Get(), -1);
    EXPECT_EQ(entry->ShortD.Get(), 4);
    EXPECT_EQ(entry->ValueB.Get(), 9);
    EXPECT_EQ(entry->TextA.Get(), "first");
    EXPECT_EQ(entry->TextB.Get(), "second");

    struct Case {
        int32_t id;
        bool raised;
    };
    for (const Case& c : {Case{42, true}, Case{43, false}}) {
        SCOPED_TRACE(c.id);
        const size_t before = events.Count("Message3351");
        Receive(PlayerEntryUpdate(c.id, -300, "note"));
        EXPECT_EQ(events.Count("Message3351"), before + (c.raised ? 1 : 0));
    }
    EXPECT_EQ(entry->ShortE.Get(), -300);
    EXPECT_EQ(entry->TextC.Get(), "note");
    EXPECT_EQ(events.Payloads("Message3351").at(0), Value::Int32(42));
    std::lock_guard lock(player->Monitor());
    EXPECT_EQ(player->StateEntries.Size(), 1u) << "an update of an unknown id adds nothing";
}

TEST_F(SocialMessages, ListRecordsAreStoredUnderTheirKey) {
    std::array<int32_t, 18> values{};
    for (int i = 0; i < 18; ++i) values[i] = 100 + i;
    Receive(ListRecord(5, "rec", values));
    values[17] = -1;
    Receive(ListRecord(5, "again", values));
    auto records = session.GetListRecords();
    std::lock_guard lock(records->Monitor());
    ASSERT_EQ(records->Size(), 1u);
    auto record = records->Get(5);
    EXPECT_EQ(record->Text.Get(), "again");
    EXPECT_EQ(record->Value1.Get(), 100);
    EXPECT_EQ(record->Value17.Get(), 116);
    EXPECT_EQ(record->Value18.Get(), -1);
}

TEST_F(SocialMessages, GoodsRegistrationKeepsTheFirstValues) {
    Receive(RegisterGoods({{990001, 1, 2}, {990002, 3, 4}}));
    Receive(RegisterGoods({{990001, 7, 8}, {990003, 5, 6}}));
    EXPECT_TRUE(InterGoodsTemplate::IsRegisteredId(990003));
    auto& registered = InterGoodsTemplate::RegisteredGoods();
    std::lock_guard lock(registered.Monitor());
    auto first = registered.Entries.Get(990001);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Get(PayloadKey::SecondId), 990001);
    EXPECT_EQ(first->Get(PayloadKey::Kind), 1);
    EXPECT_EQ(first->Get(PayloadKey::RegisteredValue), 2);
}

// ---------------------------------------------------------------- value notices

TEST_F(SocialMessages, ValueNoticesCarryTheirFieldsByKey) {
    using Entries = std::vector<std::pair<std::string_view, Value>>;
    struct Case {
        Bytes message;
        const char* event;
        Entries table;   // the payload table's entries, in order
        Value single{};  // or the single payload
    };
    const Case cases[] = {
        {Notice3431(4000000000u, -2), "Message3431",
         {{PayloadKey::Notice3431A, Value::UInt32(4000000000u)}, {PayloadKey::Notice3431B, Value::Int32(-2)}}},
        {Notice34A2(9), "Message34A2", {{PayloadKey::Kind, Value::Int32(9)}}},
        {Notice3F21(1, 2, "t"), "Message3F21",
         {{PayloadKey::Notice3F21, Value::Int32(1)},
          {PayloadKey::PendingLinked, Value::Int32(2)},
          {PayloadKey::Text, Value::Text("t")}}},
        {Notice3F99(3, 4), "Message3F99", {{PayloadKey::Kind, Value::Int32(3)}, {PayloadKey::Key3F99, Value::Int32(4)}}},
        {Notice3F9A(-5), "Message3F9A", {}, Value::Int32(-5)},
        {Notice3FA1(6), "Message3FA1", {}, Value::Int32(6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        Receive(c.message);
        const Value payload = events.Payloads(c.event).at(0);
        if (c.table.empty()) {
            EXPECT_EQ(payload, c.single);
            continue;
        }
        auto table = payload.AsTable();
        ASSERT_TRUE(table);
        auto entries = table->Entries();
        ASSERT_EQ(entries.size(), c.table.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].first.AsText(), c.table[i].first);
            EXPECT_EQ(entries[i].second, c.table[i].second);
        }
    }
}

TEST_F(SocialMessages, ValueTriplesAreKeyedByPosition) {
    Receive(ValueTriples({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
    auto outer = events.Payloads("Message3341").at(0).AsTable();
    ASSERT_TRUE(outer);
    ASSERT_EQ(outer->Size(), 3u);
    auto last = outer->Get("2").AsTable();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->GetInt32(PayloadKey::Notice3341), 7);
    EXPECT_EQ(last->GetInt32(PayloadKey::Kind), 8);
    EXPECT_EQ(last->GetInt32(PayloadKey::Value), 9);
    EXPECT_TRUE(outer->Contains("0"));

    Receive(ValueArray({3, -1, 4}));
    auto list = events.Payloads("Message33A1").at(0).AsList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Items(), (std::vector<Value>{Value::Int32(3), Value::Int32(-1), Value::Int32(4)}));
}

// ---------------------------------------------------------------- hostile counts

// Each counted message announces 2^31 - 1 entries but carries one: it reads no further than the frame
// holds; a message the check reports changes nothing (its event is not raised, nothing is kept).
TEST_F(SocialMessages, HostileCountsStopAtTheEndOfTheFrame) {
    struct Case {
        const char* event;  // nullptr: the message raises nothing
        Bytes message;
    };
    const Case cases[] = {
        {"Message3701", MessageWriter(0x3701).I32(HostileCount).Str("Ann").I32(1).Str("a").I32(2).End()},
        {"Message3751",
         MessageWriter(0x3751).Str("Ann").I32(101).I32(HostileCount).Str("m").I16(1).I16(2).I16(3).I16(4).I16(5)
             .I32(6).I32(7).I32(8).I32(9).End()},
        {"Message3761", MessageWriter(0x3761).Str("Ann").I32(HostileCount).Str("x").End()},
        {"Message3771", MessageWriter(0x3771).Str("Ann").I32(HostileCount).Str("x").End()},
        {"Message3411",
         MessageWriter(0x3411).U32(5).Str("t").I32(1).I32(HostileCount).I32(1).I32(2).I32(3).I32(4).I32(5).I32(6)
             .I32(7).End()},
        {nullptr, MessageWriter(0x3FCE).I32(HostileCount).I32(990101).I32(1).I32(2).End()},
        {"Message3341", MessageWriter(0x3341).I32(HostileCount).I32(1).I32(2).I32(3).End()},
        {"Message33A1", MessageWriter(0x33A1).I32(HostileCount).I32(1).End()},
    };
    bool registrationReported = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(testsupport::OpcodeOf(c.message));
        const size_t before = c.event ? events.Count(c.event) : 0;
        const size_t reports = ReceiveReported(c.message);
        EXPECT_LE(reports, 1u);
        // A run that stops before the marker leaves a whole message; a reported one changes nothing.
        if (c.event) {
            EXPECT_EQ(events.Count(c.event), before + (reports == 0 ? 1 : 0));
        } else {
            registrationReported = reports != 0;
        }
    }
    EXPECT_LE(EntryCount(), 1u);
    EXPECT_EQ(InterGoodsTemplate::IsRegisteredId(990101), !registrationReported);
}

// Every message of these families with arbitrary bytes after its opcode: read without harm, the
// frame reported at worst.
TEST_F(SocialMessages, ArbitraryBodiesAreReadWithoutHarm) {
    std::mt19937 random(7);
    size_t opcodes = 0;
    for (const auto& info : OpcodeTable::All()) {
        if (info.family != MessageFamily::Social && info.family != MessageFamily::Notification) continue;
        ++opcodes;
        for (int round = 0; round < 20; ++round) {
            MessageWriter w(info.opcode);
            const int length = static_cast<int>(random() % 64);
            for (int i = 0; i < length; ++i) w.U8(static_cast<uint8_t>(random() % 4 == 0 ? 0xFF : random()));
            EXPECT_LE(ReceiveReported(w.Body()), 1u) << info.opcode;
        }
    }
    EXPECT_EQ(opcodes, 61u);
}

}  // namespace

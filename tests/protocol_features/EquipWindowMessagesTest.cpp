// Equipment windows kept in the session, and the window payloads.
#include <mutex>

#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterEquipWindow.h"
#include "protocol/records/InterPlayer.h"
#include "tests/protocol_features/FeatureSession.h"
#include "tests/support/protocol/builders/FeatureBuilders.h"

namespace {

using testsupport::Bytes;
using testsupport::Concat;
using testsupport::MessageWriter;

// Sends equipment window messages to a session and checks where their values end up. Some messages
// store a window, either in the session's own table or in a table per owner, and a later one with
// the same key replaces it. Others are only turned into event payloads, including two with counted
// lists. The tests lock a shared table around most of their direct reads, and release it before
// receiving more messages.
class EquipWindowMessages : public FeatureSession {};

// Gives every field after the key a value that shows its position: base 200 puts 201 in field 1
// and 214 in field 14. A field stored in the wrong member therefore shows up as a wrong number.
std::array<int32_t, 15> WindowFields(int32_t key, int32_t base) {
    std::array<int32_t, 15> fields{};
    fields[0] = key;
    for (int i = 1; i < 15; ++i) fields[i] = base + i;
    return fields;
}

TEST_F(EquipWindowMessages, WindowsAreStoredByKeyAndReplaced) {
    Receive(Concat({testsupport::EquipWindowMessage(WindowFields(-8, 100)),
                    testsupport::EquipWindowMessage(WindowFields(-8, 200))}));
    auto table = session.GetEquipWindows();
    std::lock_guard lock(table->Monitor());
    ASSERT_EQ(table->Size(), 1u);
    auto window = table->Get(-8);
    // 201 comes from the second message; a window kept from the first would show 101.
    EXPECT_EQ(window->Value2.Get(), 201);
    EXPECT_EQ(window->RangeLow1.Get(), 203);
    EXPECT_EQ(window->SingleValue2.Get(), 214);
    // Replacing a window still raises the event, so two messages give two events and one stored
    // window.
    EXPECT_EQ(events.Count("Message34C1"), 2u);
}

TEST_F(EquipWindowMessages, OwnerWindowsGoToTheOwnersTable) {
    Receive(testsupport::OwnerEquipWindowMessage(WindowFields(-4, 10), 77));
    auto owners = session.GetEquipWindowsByOwner();
    // Kept outside the locked block so that the owners' lock is released before the next messages
    // arrive, while the inner table stays reachable.
    std::shared_ptr<EquipWindowTable> inner;
    {
        std::lock_guard lock(owners->Monitor());
        ASSERT_EQ(owners->Size(), 1u);
        inner = owners->Get(77);
    }
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->Size(), 1u);
    // A second record for the same owner and key replaces the first; another key joins it.
    Receive(Concat({testsupport::OwnerEquipWindowMessage(WindowFields(-4, 50), 77),
                    testsupport::OwnerEquipWindowMessage(WindowFields(-6, 60), 77)}));
    std::lock_guard lock(inner->Monitor());
    EXPECT_EQ(owners->Size(), 1u);
    // Read through the pointer taken earlier: the later records must go into the existing inner
    // table, not into a new one put in its place.
    EXPECT_EQ(inner->Size(), 2u);
    EXPECT_EQ(inner->Get(-4)->Value2.Get(), 51);
    // Windows that name an owner stay out of the session's general table.
    EXPECT_EQ(session.GetEquipWindows()->Size(), 0u);
}

TEST_F(EquipWindowMessages, PlayerValueAndSmallPayloads) {
    Receive(MessageWriter(0x34B1).I32(42).End());
    // This value goes two ways, into the player record and into the event payload.
    EXPECT_EQ(session.GetPlayer()->Value22.Get(), 42);
    ExpectTable(Last("Message34B1"), {{PayloadKey::Shared1, Value::Int32(42)}});

    Receive(MessageWriter(0x34B8).I32(8).End());
    // The payload uses the same key as the second value of 0x34B6.
    ExpectTable(Last("Message34B8"), {{PayloadKey::Equip34B6B, Value::Int32(8)}});
    Receive(MessageWriter(0x34BA).Str("slot").I32(3).End());
    ExpectTable(Last("Message34BA"),
                {{PayloadKey::Equip34BAText, Value::Text("slot")}, {PayloadKey::Equip34BAValue, Value::Int32(3)}});
}

TEST_F(EquipWindowMessages, SixthValueIsCappedAtOneHundred) {
    struct Case {
        int32_t sent;
        int32_t kept;
    };
    // Covers above, at and below the limit. It is an upper bound only, so -5 passes unchanged.
    for (const Case& c : {Case{250, 100}, Case{100, 100}, Case{-5, -5}}) {
        SCOPED_TRACE(c.sent);
        Receive(MessageWriter(0x34C2).I32(1).I32(2).Str("t").I32(4).I32(5).I32(c.sent).I32(7).End());
        ExpectTable(Last("Message34C2"),
                    {{PayloadKey::Key3470, Value::Int32(1)}, {PayloadKey::Shared1, Value::Int32(2)},
                     {PayloadKey::Equip34C2C, Value::Text("t")}, {PayloadKey::Equip34C2D, Value::Int32(4)},
                     {PayloadKey::Equip34C2E, Value::Int32(5)}, {PayloadKey::Equip34C2F, Value::Int32(c.kept)},
                     {PayloadKey::Equip34C2G, Value::Int32(7)}});
    }
}

TEST_F(EquipWindowMessages, CountedEntriesBecomeAList) {
    // The message holds the kind, the entry count, six values (11 to 16) and then three integers
    // per entry, here 2 x 3.
    Receive(MessageWriter(0x34B6).I32(3).I32(2).I32(11).I32(12).I32(13).I32(14).I32(15).I32(16)
                .I32(1).I32(2).I32(3).I32(4).I32(5).I32(6).End());
    auto table = Last("Message34B6").AsTable();
    ASSERT_TRUE(table);
    // Kind, count, the six values and the list make nine keys.
    EXPECT_EQ(table->Size(), 9u);
    EXPECT_EQ(table->GetInt32(PayloadKey::Kind), 3);
    EXPECT_EQ(table->GetInt32(PayloadKey::Count), 2);
    EXPECT_EQ(table->GetInt32(PayloadKey::Equip34B6B), 12);
    EXPECT_EQ(table->GetInt32(PayloadKey::Equip34B6F), 16);
    auto list = table->Get(PayloadKey::Equip34B6List).AsList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Size(), 2u);
    // The second entry starts at 4, which shows that each entry takes three integers.
    ExpectTable(list->At(1), {{PayloadKey::Equip34B6Entry1, Value::Int32(4)},
                              {PayloadKey::Equip34B6Entry2, Value::Int32(5)},
                              {PayloadKey::Equip34B6Entry3, Value::Int32(6)}});

    // With a count of 0 the six fixed values are still read and nothing follows them.
    Receive(MessageWriter(0x34B6).I32(3).I32(0).I32(1).I32(2).I32(3).I32(4).I32(5).I32(6).End());
    auto empty = Last("Message34B6").AsTable()->Get(PayloadKey::Equip34B6List).AsList();
    ASSERT_TRUE(empty) << "the list is present when empty";
    EXPECT_EQ(empty->Size(), 0u);
}

TEST_F(EquipWindowMessages, EntriesOf34A1FollowTheirOwnCount) {
    // The third value, 99, is not the number of entries; the 2 after it is. The entries are 10,
    // "a", 11 and 20, "b", 21, followed by 7 and 8.
    Receive(MessageWriter(0x34A1).I32(1).I32(2).I32(99).I32(2).I32(10).Str("a").I32(11).I32(20).Str("b").I32(21)
                .I32(7).I32(8).End());
    auto table = Last("Message34A1").AsTable();
    ASSERT_TRUE(table);
    // Five plain values and the list; the entries' own count is not kept as a key.
    EXPECT_EQ(table->Size(), 6u);
    EXPECT_EQ(table->GetInt32(PayloadKey::Count), 99) << "stored as sent; the entries have their own count";
    // These two follow the list on the wire, so they come out as 7 and 8 only if exactly two
    // entries were read.
    EXPECT_EQ(table->GetInt32(PayloadKey::Equip34A1B), 7);
    EXPECT_EQ(table->GetInt32(PayloadKey::Equip34A1C), 8);
    auto list = table->Get(PayloadKey::Equip34A1List).AsList();
    ASSERT_EQ(list->Size(), 2u);
    ExpectTable(list->At(1), {{PayloadKey::FamilyB, Value::Int32(20)},
                              {PayloadKey::Equip34A1EntryText, Value::Text("b")},
                              {PayloadKey::Equip34A1EntryValue, Value::Int32(21)}});
}

}  // namespace

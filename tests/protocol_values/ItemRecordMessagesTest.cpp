// Item record messages through the receive path: the merge rule, the routing by position and
// selector, and the message layouts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "protocol/IntegerTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "tests/protocol_values/ValueMessagesFixture.h"
#include "tests/support/protocol/builders/ValueBuilders.h"

namespace {

using namespace testsupport;
using ItemTable = RecordTable<int32_t, std::shared_ptr<InterStatRecord>>;

// Feeds item record messages to a session and checks which table each record ends up in, which
// fields it gets and which event is raised. Opcode, leading value and key together choose the
// table, either one of the player's or one of a character found by id. The helpers look records up
// under the owner's monitor and hand out shared pointers, so a test can compare the same record
// before and after a later message.
class ItemRecordMessages : public ValueMessagesFixture {
public:
    std::shared_ptr<InterPlayer> Player() { return session.GetPlayer(); }

    // Takes the player's monitor itself, so the table passed in has to be one of the player's. The
    // result is null when the key is absent, and a record found stays valid after the lock is
    // released and even after the table drops it.
    std::shared_ptr<InterStatRecord> Stored(ItemTable& table, int32_t key) {
        std::lock_guard lock(Player()->Monitor());
        return table.Get(key);
    }

    // The map's lock is released on return, so a caller locks the character's own monitor
    // separately before reading its tables. An unknown id gives null.
    std::shared_ptr<InterCharacter> CharacterById(uint32_t id) {
        auto map = session.MapInfo.Get();
        std::lock_guard lock(map->Monitor());
        return map->CharactersById.Get(id);
    }

    // Gives every field from 1 up a value of its own, base plus field number, so a value stored in
    // the wrong field shows up: with base 1000, field 2 carries 1002 and field 55 carries 1055.
    static ItemRecordMessage Filled(uint16_t opcode, int32_t lead, int32_t key, int32_t base) {
        ItemRecordMessage m(opcode, lead);
        for (int f = 1; f < InterStatRecord::FieldCount; ++f) m.Field(f, base + f);
        return m.Key(key);
    }
};

// Which fields a message carries, and that a merge leaves the others as they were.
TEST_F(ItemRecordMessages, EachLayoutFillsItsFieldsAndAMergeKeepsTheRest) {
    // The lead is the selector for 0x3F38 and the character id for 0x3F49. The record is found
    // through a function because it does not exist until the case's first message has been
    // received.
    struct Case {
        uint16_t opcode;
        int32_t lead;
        std::function<std::shared_ptr<InterStatRecord>(ItemRecordMessages&)> find;
    };
    const std::vector<Case> cases = {
        {0x3F06, 0, [](ItemRecordMessages& t) { return t.Stored(t.Player()->BagItems, 5); }},
        {0x3F0B, 0, [](ItemRecordMessages& t) { return t.Stored(t.Player()->TableC, 5); }},
        {0x3F38, 100, [](ItemRecordMessages& t) { return t.Stored(t.Player()->TableI, 5); }},
        {0x3F38, 101, [](ItemRecordMessages& t) { return t.Stored(t.Player()->TableJ, 5); }},
        {0x3F49, 42,
         [](ItemRecordMessages& t) -> std::shared_ptr<InterStatRecord> {
             auto character = t.CharacterById(42);
             if (!character) return nullptr;
             std::lock_guard lock(character->Monitor());
             return character->ExtraTableA.Get(5);
         }},
    };
    // An untouched record supplies the expected defaults for the fields that a layout does not
    // carry.
    const InterStatRecord fresh;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.opcode << " lead " << std::dec << c.lead);
        std::vector<bool> carried(InterStatRecord::FieldCount, false);
        for (int f : ItemRecordMessage::Layout(c.opcode)) carried[f] = true;

        Receive(Filled(c.opcode, c.lead, 5, 1000));
        auto record = c.find(*this);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->Position.Get(), 5);
        for (int f = 1; f < InterStatRecord::FieldCount; ++f) {
            EXPECT_EQ(record->Field(f)->Get(), carried[f] ? 1000 + f : fresh.Field(f)->Get()) << "field " << f;
        }

        // The uncarried fields get a value that neither message sends. If the second merge reset
        // them to their defaults, or replaced the whole record, the -77 would be gone.
        for (int f = 1; f < InterStatRecord::FieldCount; ++f) {
            if (!carried[f]) record->Field(f)->Set(-77);
        }
        Receive(Filled(c.opcode, c.lead, 5, 2000));
        // Pointer equality: readers that already hold the record see the new values, because the
        // merge does not put another object in its place.
        EXPECT_EQ(c.find(*this), record) << "merged into the stored record";
        for (int f = 1; f < InterStatRecord::FieldCount; ++f) {
            EXPECT_EQ(record->Field(f)->Get(), carried[f] ? 2000 + f : -77) << "field " << f;
        }
    }
}

// The keys sit on both sides of each border: 99 and 106 still go to the bag while 100 and 105 go
// to TableC, and 2999 goes to the bag while 3000 goes to TableE. Negative keys count as bag
// positions too.
TEST_F(ItemRecordMessages, Message3F06GoesToATableByPosition) {
    enum class Target { Bag, TableC, TableE };
    struct Case {
        int32_t key;
        Target target;
        const char* event;
    };
    const std::vector<Case> cases = {
        {5, Target::Bag, "Message3F06A"},        {-4, Target::Bag, "Message3F06A"},
        {99, Target::Bag, "Message3F06A"},       {100, Target::TableC, "Message3F06B"},
        {105, Target::TableC, "Message3F06B"},   {106, Target::Bag, "Message3F06A"},
        {2999, Target::Bag, "Message3F06A"},     {3000, Target::TableE, "Message3F06C"},
        {40000, Target::TableE, "Message3F06C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Several cases raise the same event within one session, so the count is compared with its
        // value just before the message.
        const size_t before = Raised(c.event);
        // Field 2 is set although the payload must not carry it; the size check of two below would
        // catch it there.
        Receive(ItemRecordMessage(0x3F06).Key(c.key).GoodsId(3).Field(55, 22).Field(2, 9));
        auto p = Player();
        // Exactly one of these three expectations is for a stored record. The keys differ from
        // case to case, so a record left by an earlier one cannot satisfy a later one.
        EXPECT_EQ(Stored(p->BagItems, c.key) != nullptr, c.target == Target::Bag);
        EXPECT_EQ(Stored(p->TableC, c.key) != nullptr, c.target == Target::TableC);
        EXPECT_EQ(Stored(p->TableE, c.key) != nullptr, c.target == Target::TableE);
        ASSERT_EQ(Raised(c.event), before + 1);
        auto payload = events.Payloads(c.event).back();
        if (c.target == Target::TableE) {
            EXPECT_TRUE(payload.IsNull());
        } else {
            auto table = payload.AsIntTable();
            ASSERT_TRUE(table);
            EXPECT_EQ(table->Get(PayloadKey::ItemPosition), c.key);
            EXPECT_EQ(table->Get(PayloadKey::ItemValue22), 22) << "value 22 is field 55";
            EXPECT_EQ(table->Size(), 2u);
        }
    }
}

// Each case goes through three states: goods id 0 on an empty place, a real record, then goods id
// 0 on that record. Only the last step tells the tables apart.
TEST_F(ItemRecordMessages, GoodsIdZeroRemovesExceptInThe3000Table) {
    auto p = Player();
    struct Case {
        const char* what;
        int32_t key;
        ItemTable* table;
        bool kept;  // after a present record got goods id 0
    };
    const std::vector<Case> cases = {
        {"bag", 5, &p->BagItems, false},
        {"positions 100 to 105", 101, &p->TableC, false},
        {"3000 and above", 3000, &p->TableE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Receive(ItemRecordMessage(0x3F06).Key(c.key).GoodsId(0));
        EXPECT_FALSE(Stored(*c.table, c.key)) << "an empty place is never added";
        Receive(ItemRecordMessage(0x3F06).Key(c.key).GoodsId(3));
        ASSERT_TRUE(Stored(*c.table, c.key));
        Receive(ItemRecordMessage(0x3F06).Key(c.key).GoodsId(0));
        auto left = Stored(*c.table, c.key);
        EXPECT_EQ(left != nullptr, c.kept);
        if (left) {
            // The kept record is not left as it was: the zero is merged into it, so a reader of
            // this table can meet records with goods id 0.
            EXPECT_EQ(left->GoodsId.Get(), 0);
        }
    }
}

// Key 7 would go to the bag if it came with 0x3F06, so finding it in TableC shows that 0x3F0B does
// not route by position.
TEST_F(ItemRecordMessages, Message3F0BNeverTouchesField2AndRaisesItsKey) {
    auto p = Player();
    Receive(ItemRecordMessage(0x3F0B).Key(7).GoodsId(4));
    auto record = Stored(p->TableC, 7);
    ASSERT_TRUE(record) << "0x3F0B stores into the 100 to 105 table whatever the key";
    EXPECT_EQ(record->Value02.Get(), -1);
    // A value other than the default -1 is needed here, or a message that reset the field would go
    // unnoticed.
    record->Value02 = 9;
    Receive(ItemRecordMessage(0x3F0B).Key(7).GoodsId(5));
    EXPECT_EQ(record->Value02.Get(), 9);
    EXPECT_EQ(record->GoodsId.Get(), 5);
    auto payloads = events.Payloads("Message3F06B");
    ASSERT_EQ(payloads.size(), 2u);
    // The payload is the bare key, whereas 0x3F06 raises this same event with a table. A handler
    // of the event has to accept both forms.
    EXPECT_TRUE(payloads[1].IsInt32());
    EXPECT_EQ(payloads[1].AsInt32(), 7);
}

TEST_F(ItemRecordMessages, Message3F38WithAnotherSelectorChangesNothingAndStillRaises) {
    Receive(ItemRecordMessage(0x3F38, 102).Key(1).GoodsId(3));
    auto p = Player();
    std::lock_guard lock(p->Monitor());
    EXPECT_TRUE(p->TableI.Empty());
    EXPECT_TRUE(p->TableJ.Empty());
    // The event is named after 0x3F37, but 0x3F38 raises it as well, here even with nothing
    // stored.
    EXPECT_EQ(Raised("Message3F37"), 1u);
}

TEST_F(ItemRecordMessages, Message3F37StoresItsValuesAndAnEmptyTextResetsTheSelectorTables) {
    Receive({ItemRecordMessage(0x3F38, 100).Key(1).GoodsId(3), ItemRecordMessage(0x3F38, 101).Key(2).GoodsId(3)});
    auto p = Player();
    Receive(Message3F37(1, 2, 3, "kept", 4, 5, 6, 7));
    EXPECT_EQ(p->Value157.Get(), 1);
    EXPECT_EQ(p->Value159.Get(), 3);
    EXPECT_EQ(p->ExtraTextH.Get(), "kept");
    EXPECT_EQ(p->Value161.Get(), 4);
    EXPECT_EQ(p->Value164.Get(), 7);
    EXPECT_TRUE(p->Flag160.Get()) << "the flag between them is not touched";
    EXPECT_EQ(Stored(p->TableI, 1) != nullptr && Stored(p->TableJ, 2) != nullptr, true);

    // Taken before the reset, so that the record outlives its removal from the table and can be
    // inspected afterwards.
    auto taken = Stored(p->TableI, 1);
    Receive(Message3F37(0, 0, 0, "", 0, 0, 0, 0));
    {
        std::lock_guard lock(p->Monitor());
        EXPECT_TRUE(p->TableI.Empty());
        EXPECT_TRUE(p->TableJ.Empty());
    }
    EXPECT_EQ(taken->GoodsId.Get(), 3) << "a record a reader holds stays intact";
    // Two 0x3F38 records and two 0x3F37 messages, each raising the event once.
    EXPECT_EQ(Raised("Message3F37"), 4u);
}

// The lead -1 becomes the id 0xFFFFFFFF. Goods id 0 adds no record, yet the character itself is
// created, so the first message leaves a character with an empty table and the second fills that
// same one.
TEST_F(ItemRecordMessages, Message3F49CreatesABareCharacterForAnUnknownId) {
    Receive(ItemRecordMessage(0x3F49, -1).Key(2).GoodsId(0));
    auto character = CharacterById(0xFFFFFFFFu);
    ASSERT_TRUE(character) << "the id is taken as unsigned";
    {
        std::lock_guard lock(character->Monitor());
        EXPECT_TRUE(character->ExtraTableA.Empty());
    }
    Receive(ItemRecordMessage(0x3F49, -1).Key(2).GoodsId(8));
    EXPECT_EQ(CharacterById(0xFFFFFFFFu), character);
    auto map = session.MapInfo.Get();
    {
        std::lock_guard lock(map->Monitor());
        EXPECT_EQ(map->CharactersById.Size(), 1u);
    }
    std::lock_guard lock(character->Monitor());
    ASSERT_EQ(character->ExtraTableA.Size(), 1u);
    EXPECT_EQ(character->ExtraTableA.Get(2)->GoodsId.Get(), 8);
}

TEST_F(ItemRecordMessages, AShortRecordChangesNothing) {
    // The stored goods id is not zero on purpose: zero removes a bag record, so a message whose
    // absent rest was read as zeros would make this entry disappear.
    Receive(ItemRecordMessage(0x3F06).Key(0).GoodsId(3));
    ASSERT_TRUE(Stored(Player()->BagItems, 0));
    // The key alone: the record ends early, so the entry stays as it was.
    ReceiveAnyway(MessageWriter(0x3F06).I32(0).Body());
    EXPECT_TRUE(Stored(Player()->BagItems, 0));
}

}  // namespace

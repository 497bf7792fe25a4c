// The goods template catalogue, the player's goods, the grouped value tables and the goods payloads.
#include <mutex>

#include "protocol/PayloadKeys.h"
#include "protocol/records/InterGoods.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "tests/protocol_features/FeatureSession.h"
#include "tests/support/protocol/builders/FeatureBuilders.h"

namespace {

using testsupport::Bytes;
using testsupport::Concat;
using testsupport::MessageWriter;

class GoodsMessages : public FeatureSession {};

TEST_F(GoodsMessages, TemplateTakesItsIntegersInWireOrder) {
    testsupport::GoodsTemplateFields fields;
    fields.name = "Sword";
    fields.text = "sharp";
    // Integer n carries 1000 + n, so a field read from the wrong place shows which one it got:
    // Value34 expects 1036, which is integer 36, MultiUse integer 44 and Quality integer 46. The
    // array counts from 0, hence n - 1.
    for (int n = 1; n <= 46; ++n) fields.integers[n - 1] = 1000 + n;
    // The first integer is the id under which the template is looked up below.
    fields.integers[0] = 120005;
    fields.integers[30] = 9;       // integer 31
    fields.integers[33] = 120001;  // integer 34
    Receive(testsupport::GoodsTemplateMessage(fields));
    auto table = session.GetGoodsTemplates();
    std::lock_guard lock(table->Monitor());
    auto goods = table->Get(120005);
    ASSERT_TRUE(goods);
    EXPECT_EQ(goods->Name.Get(), "Sword");
    EXPECT_EQ(goods->Text.Get(), "sharp");
    EXPECT_EQ(goods->TypeCode.Get(), 9);
    EXPECT_EQ(goods->LinkedId.Get(), 120001);
    EXPECT_EQ(goods->Value34.Get(), 1036);
    EXPECT_EQ(goods->MultiUse.Get(), 1044);
    EXPECT_EQ(goods->Quality.Get(), 1046);
    EXPECT_TRUE(goods->Entries.empty());
    EXPECT_EQ(events.Count("Message3F17"), 1u);
    // The event carries no data, so a listener has to fetch the template from the table. Last
    // returns a default Value when nothing was recorded, so it is the count just above that proves
    // the event was raised.
    EXPECT_TRUE(Last("Message3F17").IsNull());
}

TEST_F(GoodsMessages, SecondTemplateUnderTheSameIdReplacesTheFirst) {
    // Both templates travel in one frame and are handled in order, so the later name wins and the
    // table keeps a single record.
    Receive(Concat({testsupport::GoodsTemplateMessage(7, "old"), testsupport::GoodsTemplateMessage(7, "new")}));
    auto table = session.GetGoodsTemplates();
    std::lock_guard lock(table->Monitor());
    ASSERT_EQ(table->Size(), 1u);
    EXPECT_EQ(table->Get(7)->Name.Get(), "new");
}

TEST_F(GoodsMessages, GoodsJoinThePlayersTableAndThePayload) {
    auto player = session.GetPlayer();
    // This record sits under id 5 before the message arrives; comparing its pointer afterwards
    // tells a replaced record from one updated in place.
    auto kept = std::make_shared<InterGoods>();
    kept->Id = 5;
    player->Goods.Set(5, kept);
    // A row holds the id and then Value3, Value6, Value5, Value8, Value9 and Value10, so 6 comes
    // before 5. Value2 is not among them and stays 0.
    Receive(testsupport::GoodsListMessage({{1, 3, 6, 5, 8, 9, 10}, {5, 30, 60, 50, 80, 90, 100}}, 77));
    {
        // The block ends the lock before the next Receive, so it isn't held while that message is
        // handled.
        std::lock_guard lock(player->Monitor());
        ASSERT_EQ(player->Goods.Size(), 2u);
        auto first = player->Goods.Get(1);
        EXPECT_EQ(first->Value3.Get(), 3);
        EXPECT_EQ(first->Value6.Get(), 6);
        EXPECT_EQ(first->Value5.Get(), 5);
        EXPECT_EQ(first->Value8.Get(), 8);
        EXPECT_EQ(first->Value10.Get(), 10);
        EXPECT_EQ(first->Value2.Get(), 0);
        EXPECT_NE(player->Goods.Get(5), kept) << "present ids are replaced";
        EXPECT_EQ(player->Goods.Get(5)->Value9.Get(), 90);
    }
    // The payload is keyed by the id as an Int32 value and shares its records with the player's
    // table: the pointers under 5 must be equal, not merely their contents.
    auto payload = Last("Message3FD2").AsTable();
    ASSERT_TRUE(payload);
    ASSERT_EQ(payload->Size(), 2u);
    EXPECT_EQ(payload->Get(Value::Int32(5)).AsRecordOf<InterGoods>(), player->Goods.Get(5));

    // An empty list gives an empty payload table but removes nothing from the player, who keeps
    // both goods.
    Receive(testsupport::GoodsListMessage({}));
    EXPECT_EQ(Last("Message3FD2").AsTable()->Size(), 0u);
    EXPECT_EQ(player->Goods.Size(), 2u);
}

TEST_F(GoodsMessages, GroupsGoToTheTableOfTheirHundred) {
    // The group number picks the table: 199 goes to A, 200 to B and 312 to C, with 199 and 200
    // testing the border between two hundreds. Group 450 goes to none of the three, as each holds
    // one group, yet its two pairs still set the count to 2.
    Receive(testsupport::ValueGroupsMessage({{199, {{10, 1}}}, {200, {{10, 2}}}, {312, {{30, 3}}}, {450, {{10, 4}, {20, 5}}}}));
    EXPECT_EQ(session.Count3FD8.load(), 2) << "the last group's count";
    auto a = session.Values3FD8A.Get();
    auto b = session.Values3FD8B.Get();
    auto c = session.Values3FD8C.Get();
    ASSERT_EQ(a->Size(), 1u);
    EXPECT_TRUE(a->Get(Value::Int32(199)).AsTable()->Get(Value::Int32(10)) == Value::Int32(1));
    EXPECT_TRUE(b->Get(Value::Int32(200)).AsTable()->Get(Value::Int32(10)) == Value::Int32(2));
    EXPECT_TRUE(c->Get(Value::Int32(312)).AsTable()->Get(Value::Int32(30)) == Value::Int32(3));
    EXPECT_EQ(b->Size(), 1u);
    EXPECT_EQ(c->Size(), 1u);

    // The same group twice: one inner table holding both keys; a present key is replaced.
    Receive(testsupport::ValueGroupsMessage({{105, {{10, 1}, {20, 2}}}, {105, {{30, 3}, {10, 9}, {40, 4}}}}));
    // The pointer taken before the second message still serves, so the outer table is filled
    // further and not swapped. The inner keys are 10, 20, 30 and 40, five pairs with one repeat,
    // and 10 ends as 9.
    auto inner = a->Get(Value::Int32(105)).AsTable();
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->Size(), 4u);
    EXPECT_TRUE(inner->Get(Value::Int32(10)) == Value::Int32(9));
    EXPECT_EQ(session.Count3FD8.load(), 3);
}

TEST_F(GoodsMessages, SmallPayloads) {
    // This message has no fields, so the event's count is all there is to check.
    Receive(MessageWriter(0x3FD3).End());
    EXPECT_EQ(events.Count("Message3FD3"), 1u);

    Receive(MessageWriter(0x3FD4).I32(1).I32(2).I32(3).I32(4).I32(5).End());
    ExpectIntTable(Last("Message3FD4"), {{PayloadKey::Goods3FD4A, 1}, {PayloadKey::Key3411, 2},
                                         {PayloadKey::FeatureKey1, 3}, {PayloadKey::Goods3FD4B, 4},
                                         {PayloadKey::Count, 5}});
    // Nine different multiples of 11 make any two exchanged fields visible, from 11 under the
    // first key to 99 under the last.
    MessageWriter nine(0x3FD7);
    for (int i = 1; i <= 9; ++i) nine.I32(i * 11);
    Receive(nine.End());
    ExpectIntTable(Last("Message3FD7"), {{PayloadKey::Goods3FD7A, 11}, {PayloadKey::Goods3FD7B, 22},
                                         {PayloadKey::Goods3FD7C, 33}, {PayloadKey::Goods3FD7D, 44},
                                         {PayloadKey::Goods3FD7E, 55}, {PayloadKey::Goods3FD7F, 66},
                                         {PayloadKey::Goods3FD7G, 77}, {PayloadKey::Goods3FD7H, 88},
                                         {PayloadKey::Goods3FD7I, 99}});
    Receive(MessageWriter(0x3FD9).I32(4).Str("a").Str("b").Str("c").End());
    ExpectTable(Last("Message3FD9"), {{PayloadKey::Shared7, Value::Int32(4)}, {PayloadKey::Goods3FD9A, Value::Text("a")},
                                      {PayloadKey::Text, Value::Text("b")}, {PayloadKey::Goods3FD9B, Value::Text("c")}});
    // Integers and texts alternate here, so the handler must read them in exactly this order: two
    // integers, a text, an integer, then three texts.
    Receive(MessageWriter(0x3FCC).I32(1).I32(2).Str("a").I32(3).Str("b").Str("c").Str("d").End());
    ExpectTable(Last("Message3FCC"),
                {{PayloadKey::SecondId, Value::Int32(1)}, {PayloadKey::NoticeOwn, Value::Int32(2)},
                 {PayloadKey::Notice3F33A, Value::Text("a")}, {PayloadKey::Notice3F33B, Value::Int32(3)},
                 {PayloadKey::Goods3FCCA, Value::Text("b")}, {PayloadKey::Text, Value::Text("c")},
                 {PayloadKey::Goods3FCCB, Value::Text("d")}});
    // The negative first value shows that the field is read as signed.
    Receive(MessageWriter(0x3FAF).I32(-1).I32(2).End());
    ExpectIntTable(Last("Message3FAF"), {{PayloadKey::NoticeA, -1}, {PayloadKey::Shared7, 2}});
}

}  // namespace
